/*
 * Plays the win sequence: the background fades in while the text is typed over one second, and the
 * text's completion calls ShowButton, which starts the effect and brings in the button. Initialize
 * uses Hide to clear the background and deactivate the button.
 */
#include "game/ui/UIWinScreen.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

void UIWinScreen::Describe(engine::data::TypeBuilder<UIWinScreen>& t) {
    t.Field("_background", &UIWinScreen::_background)
        .Field("_winText", &UIWinScreen::_winText)
        .Field("_winEffect", &UIWinScreen::_winEffect)
        .Field("_button", &UIWinScreen::_button);
}

void UIWinScreen::Initialize() { Hide(); }

void UIWinScreen::Show() {
    if (auto* background = _background.Get())
        engine::TweenAlpha(*background, _backgroundMaxFade, DefaultAnimDuration, {.ease = engine::Ease::Flash});
    // Without a text there is no completion to wait for, so the button is shown directly;
    // otherwise the player would have no way on.
    if (auto* text = _winText.Get())
        engine::TweenText(*text, LevelComplete, _textAnimDuration, {.unrevealed = engine::Unrevealed::PreviousText},
                          {.onComplete = [this] { ShowButton(); }});
    else
        ShowButton();
}

void UIWinScreen::Hide() {
    if (auto* background = _background.Get()) engine::TweenAlpha(*background, _backgroundMinFade, 0.f);
    if (auto* button = _button.Get()) button->gameObject().SetActive(false);
}

void UIWinScreen::ShowButton() {
    // Played before the button is checked, so the effect does not depend on one being assigned.
    if (auto* effect = _winEffect.Get()) effect->Play();
    auto* button = _button.Get();
    if (!button) return;
    button->gameObject().SetActive(true);
    engine::PunchScale(button->transform(), glm::vec3(1.f), DefaultAnimDuration, 10, 1.f,
                       {.ease = engine::Ease::OutElastic});
}
