/*
 * Fades the lose screen in and out through one canvas group. Show plays the effect and starts the
 * fade, and only the fade's completion calls AcceptInput, which lets taps in and turns the text
 * red. Hide undoes all of this and also serves as the starting state.
 */
#include "game/ui/UILoseScreen.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/UiTweens.h"

namespace {
const glm::vec4 Red{1.f, 0.f, 0.f, 1.f};
const glm::vec4 White{1.f, 1.f, 1.f, 1.f};
}  // namespace

void UILoseScreen::Describe(engine::data::TypeBuilder<UILoseScreen>& t) {
    t.Field("_loseText", &UILoseScreen::_loseText)
        .Field("_loseEffect", &UILoseScreen::_loseEffect)
        .Requires<engine::CanvasGroup>("CanvasGroup");
}

void UILoseScreen::Initialize() {
    // Must come before Hide, which reaches the group through this reference and would skip it
    // while null.
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    Hide();
}

void UILoseScreen::Show() {
    if (auto* effect = _loseEffect.Get()) effect->Play();
    if (auto* group = _canvasGroup.Get())
        engine::TweenAlpha(*group, _maxFade, _showDuration,
                           {.ease = engine::Ease::Flash, .onComplete = [this] { AcceptInput(); }});
}

void UILoseScreen::Hide() {
    if (auto* group = _canvasGroup.Get()) {
        // Input is cut off directly on the group rather than left to the fade, because alpha alone
        // does not stop a canvas group from catching taps.
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    if (auto* effect = _loseEffect.Get()) effect->Stop();
    if (auto* group = _canvasGroup.Get()) engine::TweenAlpha(*group, _minFade, 0.f);
    if (auto* text = _loseText.Get()) engine::TweenColor(*text, White, 0.f);
}

void UILoseScreen::AcceptInput() {
    if (auto* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
    if (auto* text = _loseText.Get()) engine::TweenColor(*text, Red, _showDuration);
}
