/*
 * Slides the shop menu between its laid-out place and one menu width to the left, and fades the
 * background along with it. Initialize has to measure the menu before Show or Hide, since both
 * tween to the positions it stores. A screen resize recomputes the outer position.
 */
#include "game/ui/UIUpgradesScreen.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasRegistry.h"

void UIUpgradesScreen::Describe(engine::data::TypeBuilder<UIUpgradesScreen>& t) {
    t.Field("_upgradesMenu", &UIUpgradesScreen::_upgradesMenu).Field("_background", &UIUpgradesScreen::_background);
}

void UIUpgradesScreen::OnEnable() {
    engine::CanvasRegistry::Of(context()).ScreenResized.Add(this, &UIUpgradesScreen::FollowScreen);
}

void UIUpgradesScreen::OnDisable() {
    engine::CanvasRegistry::Of(context()).ScreenResized.Remove(this, &UIUpgradesScreen::FollowScreen);
}

void UIUpgradesScreen::Initialize() { SetUprgadesMenuPosition(); }

void UIUpgradesScreen::Show() {
    _hidden = false;
    if (auto* background = _background.Get()) engine::TweenAlpha(*background, _maxFade, DefaultAnimDuration);
    if (auto* menu = _upgradesMenu.Get())
        engine::TweenAnchoredPositionX(*menu, _menuScreenPosX, DefaultAnimDuration, {.ease = engine::Ease::OutBounce});
}

void UIUpgradesScreen::Hide() {
    if (auto* background = _background.Get()) engine::TweenAlpha(*background, _minFade, 0.f);
    _hidden = true;
    if (auto* menu = _upgradesMenu.Get())
        engine::TweenAnchoredPositionX(*menu, _menuOutScreenPosX, DefaultAnimDuration, {.ease = engine::Ease::Linear});
}

void UIUpgradesScreen::FollowScreen() {
    auto* menu = _upgradesMenu.Get();
    if (!menu) return;
    _menuOutScreenPosX = _menuScreenPosX - menu->Size().x;
    // A shown menu needs no move: its place on screen does not depend on the width.
    if (!_hidden) return;
    // A slide still running would carry on to the old outer position and overwrite the one set
    // below.
    engine::Tweens::Of(context()).Kill(*menu);
    menu->SetAnchoredPosition({_menuOutScreenPosX, menu->AnchoredPosition().y});
}

// Takes the menu's present position as its place on screen, so it must run before the menu slides
// out. A menu at 0 that is 1920 wide gets -1920 as its outer position.
void UIUpgradesScreen::SetUprgadesMenuPosition() {
    auto* menu = _upgradesMenu.Get();
    if (!menu) return;
    const float width = menu->Size().x;
    _menuOutScreenPosX = menu->AnchoredPosition().x - width;
    _menuScreenPosX = _menuOutScreenPosX + width;
}
