/*
 * Plays a changed number on a text as colour, punch and digit tweens started together.
 * StopNumberChange cuts them short and restores the white colour and unit scale they end on,
 * without setting the number.
 */
#include "game/shared/NumberChange.h"

#include <utility>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Text.h"

namespace {
constexpr glm::vec4 White{1.f, 1.f, 1.f, 1.f};
}

void PlayNumberChange(engine::Text& text, const std::string& number, const glm::vec4& flashColor, float duration,
                      const glm::vec3& punch, std::function<void()> onTextComplete) {
    engine::Text* t = &text;
    engine::Transform& textTransform = text.transform();
    // The flash takes half the duration and the fade back to white all of it: 0.3 gives 0.15 + 0.3
    // = 0.45 seconds, so the colour outlasts the digits.
    engine::TweenColor(text, flashColor, duration * 0.5f,
                       {.onComplete = [t, duration] { engine::TweenColor(*t, White, duration); }});
    engine::PunchScale(textTransform, punch, duration, 10, 1.f,
                       {.onComplete = [&textTransform] { textTransform.SetLocalScale(glm::vec3(1.f)); }});
    engine::TweenText(text, number, duration, {.unrevealed = engine::Unrevealed::RandomDigits},
                      {.onComplete = std::move(onTextComplete)});
}

void StopNumberChange(engine::Text& text) {
    auto& tweens = engine::Tweens::Of(text.context());
    // Tweens are killed before the values are reset, since one still running would overwrite them.
    tweens.Kill(text);
    tweens.Kill(text.transform());
    text.SetColor(White);
    text.transform().SetLocalScale(glm::vec3(1.f));
}
