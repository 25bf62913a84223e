#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/CustomEvent.h"

class UIScreenSwitcher;
class CamerasSwitcher;
class EnemiesWawes;
class RewardsSpawner;
class EnemiesList;
class Player;
class GameStarter;
class PlayerHealth;
class PlayerShowAnimation;
namespace engine {
class ParticleSystem;
}

// The level's controller: from the end of the intro to the win or loss
// screen, driving cameras, screens, waves, rewards and the time scale.
class Game : public engine::Component {
public:
    enum class Phase { Intro, UpgradeMenu, Playing, PowerUpChoice, Won, Lost };

    static void Describe(engine::data::TypeBuilder<Game>& t);

    void Constructor(GameStarter* gameStarter, PlayerHealth* health, Player* player);

    Phase CurrentPhase() const { return _phase; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowUpgradeMenu();
    void StartGame();
    void ShowPowerUps(const EventParams* payload);
    void HidePowerUps(const EventParams* payload);
    void Lose();
    void Win();
    void WithdrawPowerUps();
    void RestartPauseCoroutine();
    void UnPauseGame();
    engine::Routine PauseGame();
    engine::Routine ShowLoseUI();
    engine::Routine ShowWinUI();

    // Designer-set.
    engine::Ref<UIScreenSwitcher> _screenSwitcher;
    engine::Ref<CamerasSwitcher> _camerasSwitcher;
    engine::Ref<EnemiesWawes> _enemiesWawes;
    engine::Ref<RewardsSpawner> _rewardsSpawner;
    engine::Ref<EnemiesList> _enemiesList;
    engine::Ref<engine::ParticleSystem> _winEffect;
    // From the container.
    engine::Ref<Player> _player;
    engine::Ref<GameStarter> _gameStarter;
    engine::Ref<PlayerHealth> _playerHealth;
    // Found at creation.
    engine::Ref<PlayerShowAnimation> _playerShow;
    // Run-time.
    engine::Routine _pauseGame;
    const float _timeBeforeWinScreen = 1.f;
    const float _timeBeforeLoseScreen = 2.f;
    float _timeBeforePause = 0.f;
    bool _gameOver = false;
    // Also what keeps a late last kill from winning a level already lost.
    Phase _phase = Phase::Intro;
};

const char* EnumName(Game::Phase phase);
