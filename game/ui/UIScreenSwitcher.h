#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class UIScreen;
class UIPowerUpsScreen;
class PowerUpsView;
namespace engine {
class CanvasGroup;
}

// Knows, for each phase of a level, which screens to show and hide.
class UIScreenSwitcher : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<UIScreenSwitcher>& t);

    void Initialize();
    void GameScreen();
    void PowerUpsScreen();
    float GetPowerUpsShowDuration() const;
    void DisableInputScreen();
    // Changes no screen, so it is not traced.
    void WithdrawPowerUps();
    void WinScreen();
    void LoseScreen();

protected:
    void OnCreate() override;

private:
    // Each phase change is traced as UIScreenSwitcher.<operation>.
    void TraceOperation(const char* operation) const;

    // Designer-set.
    engine::Ref<UIScreen> _startScreen;
    engine::Ref<UIScreen> _inputScren;
    engine::Ref<UIScreen> _upgradesScreen;
    engine::Ref<UIScreen> _scoreScreen;
    engine::Ref<UIPowerUpsScreen> _powerUpsScreen;
    engine::Ref<UIScreen> _gameProgressScreen;
    engine::Ref<UIScreen> _winScreen;
    engine::Ref<UIScreen> _loseScreen;
    engine::Ref<PowerUpsView> _powerUpsView;
    // Taken at creation.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
