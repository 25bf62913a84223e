/*
 * Shows and hides the start text by scale and its background by alpha, both over 0.3 s. Initialize
 * does nothing, so the screen stays as laid out until the first Hide.
 */
#include "game/ui/UIStartScreen.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

void UIStartScreen::Describe(engine::data::TypeBuilder<UIStartScreen>& t) {
    t.Field("_startText", &UIStartScreen::_startText).Field("_background", &UIStartScreen::_background);
}

void UIStartScreen::Initialize() {}

void UIStartScreen::Show() {
    if (auto* background = _background.Get()) {
        // Set before the fade begins, so the background catches taps even while still faint.
        background->SetRaycastTarget(true);
        engine::TweenAlpha(*background, DefaultScale, DefaultAnimDuration, {.ease = engine::Ease::Linear});
    }
    if (auto* text = _startText.Get())
        engine::TweenScale(text->transform(), DefaultScale, DefaultAnimDuration, {.ease = engine::Ease::OutBounce});
}

void UIStartScreen::Hide() {
    if (auto* background = _background.Get()) {
        // Taps pass through to the screens below from now on.
        background->SetRaycastTarget(false);
        // The scale constants double as alpha values here: HiddenScale is 0, fully transparent,
        // and DefaultScale in Show is 1, fully opaque.
        engine::TweenAlpha(*background, HiddenScale, DefaultAnimDuration, {.ease = engine::Ease::Linear});
    }
    if (auto* text = _startText.Get())
        engine::TweenScale(text->transform(), HiddenScale, DefaultAnimDuration, {.ease = engine::Ease::InBounce});
}
