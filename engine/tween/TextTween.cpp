/*
 * Turns the base tween's eased output into a count of revealed characters and passes the matching
 * string to the setter; the reveal is built in Begin, which must therefore run before Apply.
 */
#include "engine/tween/TextTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

TextTween::TextTween(TweenTarget target, Getter get, Setter set, std::string end, float duration,
                     TextTweenStyle style, Random& random, TweenOptions options)
    : Tween(std::move(target), duration, std::move(options)),
      _get(std::move(get)),
      _set(std::move(set)),
      _end(std::move(end)),
      _style(style),
      _random(&random) {}

void TextTween::Begin() {
    _reveal.emplace(_end, _get ? _get() : std::string(), _style.richText);
    // No count can equal this largest size_t, so the first Apply writes even when it reveals 0
    // characters.
    _shown = static_cast<size_t>(-1);
}

void TextTween::Apply(float eased) {
    const size_t steps = _reveal->Steps(_style.unrevealed);
    const float clamped = std::clamp(eased, 0.f, 1.f);
    // With 10 steps, 0.37 gives floor(3.7) = 3 characters.
    const size_t revealed = std::min(steps, static_cast<size_t>(std::floor(clamped * static_cast<float>(steps))));
    if (_style.unrevealed == Unrevealed::RandomDigits) {
        _set(_reveal->Scrambled(revealed, *_random));
    } else if (revealed != _shown) {
        _set(_reveal->Typed(revealed));
    }
    _shown = revealed;
}

}  // namespace engine
