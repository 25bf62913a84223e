/*
 * Turns each phase of a level into a fixed series of calls on the screens. Creation makes the
 * canvas group transparent and inert and lays the screens out; Initialize later reveals the group,
 * and the phase methods then show some screens and hide others. Showing, hiding and laying out go
 * through Run, which skips an empty reference and traces before it acts. No current phase is
 * stored, so a phase method cannot tell which one came before, and a screen may be told to hide
 * when it is already hidden.
 */
#include "game/ui/UIScreenSwitcher.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/ui/CanvasGroup.h"
#include "game/powerups/PowerUpsView.h"
#include "game/ui/UIPowerUpsScreen.h"
#include "game/ui/UIScreen.h"

namespace {
using ScreenOperation = void (UIScreen::*)();

// The pointers name virtual methods, so a call through one reaches the override of the actual
// screen. ForceShow and ForceHide are empty in UIScreen: on a screen that does not override them
// the call is traced but changes nothing.
struct NamedOperation {
    const char* traceName;
    ScreenOperation operation;
};
constexpr NamedOperation InitializeOp{"Screen.Initialize", &UIScreen::Initialize};
constexpr NamedOperation ShowOp{"Screen.Show", &UIScreen::Show};
constexpr NamedOperation HideOp{"Screen.Hide", &UIScreen::Hide};
constexpr NamedOperation ForceShowOp{"Screen.ForceShow", &UIScreen::ForceShow};
constexpr NamedOperation ForceHideOp{"Screen.ForceHide", &UIScreen::ForceHide};

// Screens are level data: a missing one is a data fault, skipped rather than
// dereferenced. Each call is traced under the screen's type, so a trace tells
// the screens apart whatever their objects are called.
template <class S>
void Run(const engine::Ref<S>& ref, const NamedOperation& op) {
    S* screen = ref.Get();
    if (!screen) return;
    auto& trace = screen->context().trace();
    // Emitted before the call, so whatever the screen traces while it runs comes after this entry.
    if (trace.Enabled()) trace.Emit(op.traceName, screen->TypeName(), &screen->gameObject(), nlohmann::json::array());
    (static_cast<UIScreen&>(*screen).*op.operation)();
}

template <class F>
void WithView(const engine::Ref<PowerUpsView>& view, F&& f) {
    if (PowerUpsView* v = view.Get()) f(*v);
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
    // Hidden before the screens are laid out, so that their moves to the starting places do not
    // show. The group stays this way until Initialize.
    if (auto* group = _canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetAlpha(0.f);
    }
    Run(_inputScren, InitializeOp);
    Run(_scoreScreen, InitializeOp);
    Run(_powerUpsScreen, InitializeOp);
    Run(_upgradesScreen, InitializeOp);
    Run(_gameProgressScreen, InitializeOp);
    Run(_winScreen, InitializeOp);
    Run(_loseScreen, InitializeOp);
}

void UIScreenSwitcher::Initialize() {
    TraceOperation("Initialize");
    if (auto* group = _canvasGroup.Get()) {
        group->SetAlpha(1.f);
        group->SetInteractable(true);
    }
}

void UIScreenSwitcher::GameScreen() {
    TraceOperation("GameScreen");
    Run(_startScreen, HideOp);
    Run(_upgradesScreen, HideOp);
    Run(_powerUpsScreen, HideOp);
    WithView(_powerUpsView, [](PowerUpsView& v) { v.ShowAll(); });
    Run(_inputScren, ShowOp);
    Run(_scoreScreen, ForceShowOp);
    Run(_gameProgressScreen, ShowOp);
}

// GameScreen is the counterpart: it brings back the score and the view taken away here, with
// ForceShow answering ForceHide.
void UIScreenSwitcher::PowerUpsScreen() {
    TraceOperation("PowerUpsScreen");
    Run(_scoreScreen, ForceHideOp);
    WithView(_powerUpsView, [](PowerUpsView& v) { v.HideAll(); });
    Run(_powerUpsScreen, ShowOp);
}

float UIScreenSwitcher::GetPowerUpsShowDuration() const {
    // With the screen's constants this is 0.4 + 0.15 = 0.55; without the screen there is nothing
    // to wait for, hence 0.
    const UIPowerUpsScreen* screen = _powerUpsScreen.Get();
    return screen ? screen->ShowDuration() : 0.f;
}

void UIScreenSwitcher::DisableInputScreen() {
    TraceOperation("DisableInputScreen");
    Run(_inputScren, HideOp);
}

void UIScreenSwitcher::WithdrawPowerUps() {
    if (auto* screen = _powerUpsScreen.Get()) screen->WithdrawPowerUps();
}

void UIScreenSwitcher::WinScreen() {
    TraceOperation("WinScreen");
    WithView(_powerUpsView, [](PowerUpsView& v) { v.ForceHideAll(); });
    Run(_inputScren, HideOp);
    Run(_powerUpsScreen, HideOp);
    Run(_gameProgressScreen, HideOp);
    Run(_scoreScreen, HideOp);
    Run(_winScreen, ShowOp);
}

// Unlike WinScreen, this leaves the input screen as it is; DisableInputScreen hides that one
// separately.
void UIScreenSwitcher::LoseScreen() {
    TraceOperation("LoseScreen");
    WithView(_powerUpsView, [](PowerUpsView& v) { v.ForceHideAll(); });
    Run(_powerUpsScreen, HideOp);
    Run(_gameProgressScreen, HideOp);
    Run(_scoreScreen, HideOp);
    Run(_loseScreen, ShowOp);
}

void UIScreenSwitcher::TraceOperation(const char* operation) const {
    auto& trace = context().trace();
    if (trace.Enabled())
        trace.Emit(std::string("UIScreenSwitcher.") + operation, &gameObject(), nlohmann::json::array());
}
