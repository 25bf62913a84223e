/*
 * Slides the progress view vertically between two heights worked out from its layout. Initialize
 * has to run before Show or Hide, as both targets are 0 until then.
 */
#include "game/ui/UIGameProgressScreen.h"

#include "engine/tween/UiTweens.h"

void UIGameProgressScreen::Describe(engine::data::TypeBuilder<UIGameProgressScreen>& t) {
    t.Field("_progressView", &UIGameProgressScreen::_progressView);
}

void UIGameProgressScreen::Initialize() {
    auto* view = _progressView.Get();
    if (!view) return;
    // The laid-out place is the shown one. At y = -50 with a height of 120, the hidden place is 70
    // and the shown one -50.
    const float height = view->Size().y;
    _viewOutScreenPosY = view->AnchoredPosition().y + height;
    _viewScreenPosY = _viewOutScreenPosY - height;
    // The view starts hidden. This also means a second call would measure from the raised place.
    view->SetAnchoredPosition({view->AnchoredPosition().x, _viewOutScreenPosY});
}

void UIGameProgressScreen::Show() {
    if (auto* view = _progressView.Get())
        engine::TweenAnchoredPositionY(*view, _viewScreenPosY, _animDuration, {.ease = engine::Ease::OutBack});
}

void UIGameProgressScreen::Hide() {
    if (auto* view = _progressView.Get())
        engine::TweenAnchoredPositionY(*view, _viewOutScreenPosY, _animDuration, {.ease = engine::Ease::InBack});
}
