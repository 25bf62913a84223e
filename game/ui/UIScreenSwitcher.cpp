#include "game/ui/UIScreenSwitcher.h"

#include "engine/ui/CanvasGroup.h"
#include "game/powerups/PowerUpsView.h"
#include "game/powerups/UIPowerUpsScreen.h"
#include "game/ui/UIScreen.h"

namespace {
// Screens are level data: a missing one is a data fault, skipped rather than
// dereferenced.
template <class S, class F>
void With(const engine::Ref<S>& screen, F&& f) {
    if (S* s = screen.Get()) f(*s);
}
}  // namespace

void UIScreenSwitcher::Describe(engine::data::TypeBuilder<UIScreenSwitcher>& t) {
    t.Field("_startScreen", &UIScreenSwitcher::_startScreen)
        .Field("_inputScren", &UIScreenSwitcher::_inputScren)
        .Field("_upgradesScreen", &UIScreenSwitcher::_upgradesScreen)
        .Field("_scoreScreen", &UIScreenSwitcher::_scoreScreen)
        .Field("_powerUpsScreen", &UIScreenSwitcher::_powerUpsScreen)
        .Field("_gameProgressScreen", &UIScreenSwitcher::_gameProgressScreen)
        .Field("_winScreen", &UIScreenSwitcher::_winScreen)
        .Field("_loseScreen", &UIScreenSwitcher::_loseScreen)
        .Field("_powerUpsView", &UIScreenSwitcher::_powerUpsView)
        .Requires<engine::CanvasGroup>("CanvasGroup");
}

void UIScreenSwitcher::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (auto* group = _canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetAlpha(0.f);
    }
    With(_inputScren, [](UIScreen& s) { s.Initialize(); });
    With(_scoreScreen, [](UIScreen& s) { s.Initialize(); });
    With(_powerUpsScreen, [](UIPowerUpsScreen& s) { s.Initialize(); });
    With(_upgradesScreen, [](UIScreen& s) { s.Initialize(); });
    With(_gameProgressScreen, [](UIScreen& s) { s.Initialize(); });
    With(_winScreen, [](UIScreen& s) { s.Initialize(); });
    With(_loseScreen, [](UIScreen& s) { s.Initialize(); });
}

void UIScreenSwitcher::Initialize() {
    if (auto* group = _canvasGroup.Get()) {
        group->SetAlpha(1.f);
        group->SetInteractable(true);
    }
}

void UIScreenSwitcher::GameScreen() {
    With(_startScreen, [](UIScreen& s) { s.Hide(); });
    With(_upgradesScreen, [](UIScreen& s) { s.Hide(); });
    With(_powerUpsScreen, [](UIPowerUpsScreen& s) { s.Hide(); });
    With(_powerUpsView, [](PowerUpsView& v) { v.ShowAll(); });
    With(_inputScren, [](UIScreen& s) { s.Show(); });
    With(_scoreScreen, [](UIScreen& s) { s.ForceShow(); });
    With(_gameProgressScreen, [](UIScreen& s) { s.Show(); });
}

void UIScreenSwitcher::PowerUpsScreen() {
    With(_scoreScreen, [](UIScreen& s) { s.ForceHide(); });
    With(_powerUpsView, [](PowerUpsView& v) { v.HideAll(); });
    With(_powerUpsScreen, [](UIPowerUpsScreen& s) { s.Show(); });
}

float UIScreenSwitcher::GetPowerUpsShowDuration() const {
    const UIPowerUpsScreen* screen = _powerUpsScreen.Get();
    return screen ? screen->ShowDuration() : 0.f;
}

void UIScreenSwitcher::DisableInputScreen() {
    With(_inputScren, [](UIScreen& s) { s.Hide(); });
}

void UIScreenSwitcher::WinScreen() {
    With(_powerUpsView, [](PowerUpsView& v) { v.ForceHideAll(); });
    With(_inputScren, [](UIScreen& s) { s.Hide(); });
    With(_powerUpsScreen, [](UIPowerUpsScreen& s) { s.Hide(); });
    With(_gameProgressScreen, [](UIScreen& s) { s.Hide(); });
    With(_scoreScreen, [](UIScreen& s) { s.Hide(); });
    With(_winScreen, [](UIScreen& s) { s.Show(); });
}

void UIScreenSwitcher::LoseScreen() {
    With(_powerUpsView, [](PowerUpsView& v) { v.ForceHideAll(); });
    With(_powerUpsScreen, [](UIPowerUpsScreen& s) { s.Hide(); });
    With(_gameProgressScreen, [](UIScreen& s) { s.Hide(); });
    With(_scoreScreen, [](UIScreen& s) { s.Hide(); });
    With(_loseScreen, [](UIScreen& s) { s.Show(); });
}
