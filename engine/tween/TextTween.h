#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/tween/TextReveal.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TextTweenStyle {
    Unrevealed unrevealed = Unrevealed::PreviousText;
    // Tags such as <b> or <color=#ff0000> are kept whole and not counted.
    bool richText = true;
};

// Reveals a new text character by character over the duration, starting from
// the text shown when the tween starts; it ends exactly on the new text.
// Random digits are drawn again on every frame, from the runner's own random
// source, so the game's draws are not disturbed.
class TextTween final : public Tween {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;

    TextTween(TweenTarget target, Getter get, Setter set, std::string end, float duration, TextTweenStyle style,
              Random& random, TweenOptions options);

protected:
    void Begin() override;
    void Apply(float eased) override;
    void End() override { _set(_end); }

private:
    Getter _get;
    Setter _set;
    std::string _end;
    TextTweenStyle _style;
    // The runner's; it outlives every tween it runs.
    Random* _random;
    std::optional<TextReveal> _reveal;
    size_t _shown = 0;
};

}  // namespace engine
