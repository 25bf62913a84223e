#include "game/ui/UIUpgradesScreen.h"

#include "engine/tween/UiTweens.h"

void UIUpgradesScreen::Describe(engine::data::TypeBuilder<UIUpgradesScreen>& t) {
    t.Field("_upgradesMenu", &UIUpgradesScreen::_upgradesMenu).Field("_background", &UIUpgradesScreen::_background);
}

void UIUpgradesScreen::Initialize() { SetUprgadesMenuPosition(); }

void UIUpgradesScreen::Show() {
    if (auto* background = _background.Get()) engine::TweenAlpha(*background, _maxFade, DefaultAnimDuration);
    if (auto* menu = _upgradesMenu.Get())
        engine::TweenAnchoredPositionX(*menu, _menuScreenPosX, DefaultAnimDuration, {.ease = engine::Ease::OutBounce});
}

void UIUpgradesScreen::Hide() {
    if (auto* background = _background.Get()) engine::TweenAlpha(*background, _minFade, 0.f);
    auto* menu = _upgradesMenu.Get();
    if (!menu) return;
    // The menu spans the screen: one that changed shape since the layout
    // (a window resized, a phone turned) needs its width of now.
    _menuOutScreenPosX = _menuScreenPosX - menu->Size().x;
    engine::TweenAnchoredPositionX(*menu, _menuOutScreenPosX, DefaultAnimDuration, {.ease = engine::Ease::Linear});
}

void UIUpgradesScreen::SetUprgadesMenuPosition() {
    auto* menu = _upgradesMenu.Get();
    if (!menu) return;
    const float width = menu->Size().x;
    _menuOutScreenPosX = menu->AnchoredPosition().x - width;
    _menuScreenPosX = _menuOutScreenPosX + width;
}
