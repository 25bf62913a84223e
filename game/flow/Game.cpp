/*
 * Runs a level from intro to end screen by reacting to events raised elsewhere. The player's show
 * animation leads to the upgrade menu, the game starter to play, an opened chest to a power-up
 * choice with a delayed pause, and a picked power-up back to play. The player's death or an
 * emptied enemy list ends the level. _phase records where the level stands, _gameOver keeps later
 * chest and power-up events from reopening the choice or the game screen, and _pauseGame holds the
 * pause routine the handlers share.
 */
#include "game/flow/Game.h"

#include "engine/core/Context.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Audio.h"
#include "game/shared/GameCues.h"
#include "game/flow/CamerasSwitcher.h"
#include "game/flow/PlayerShowAnimation.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/rewards/RewardsSpawner.h"
#include "game/shared/EventManager.h"
#include "game/shared/GameStarter.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesWawes.h"
#include "game/ui/UIScreenSwitcher.h"

void Game::Describe(engine::data::TypeBuilder<Game>& t) {
    t.Field("_screenSwitcher", &Game::_screenSwitcher)
        .Field("_camerasSwitcher", &Game::_camerasSwitcher)
        .Field("_enemiesWawes", &Game::_enemiesWawes)
        .Field("_rewardsSpawner", &Game::_rewardsSpawner)
        .Field("_enemiesList", &Game::_enemiesList)
        .Field("_winEffect", &Game::_winEffect)
        .Constructor(&Game::Constructor, {{"gameStarter"}, {"health"}, {"player"}});
}

void Game::Constructor(GameStarter* gameStarter, PlayerHealth* health, Player* player) {
    _gameStarter = gameStarter;
    _playerHealth = health;
    _player = player;
}

void Game::OnCreate() {
    // Needs the player that Constructor stores. Without one _playerShow stays empty, and OnEnable
    // then skips the intro's subscription.
    if (auto* player = _player.Get()) _playerShow = player->GetComponent<PlayerShowAnimation>();
}

void Game::OnEnable() {
    if (auto* show = _playerShow.Get()) show->ShowAnimationComplete.Subscribe(this, &Game::ShowUpgradeMenu);
    if (auto* starter = _gameStarter.Get()) starter->GameStarted.Subscribe(this, &Game::StartGame);
    if (auto* list = _enemiesList.Get()) list->NoMoreEnemies.Subscribe(this, &Game::Win);
    if (auto* health = _playerHealth.Get()) health->Dead.Subscribe(this, &Game::Lose);
    EventManager::AddListener(CustomEventType::ChestOpen, this, &Game::ShowPowerUps);
    EventManager::AddListener(CustomEventType::PowerUpSelected, this, &Game::HidePowerUps);
}

// Mirrors OnEnable pair by pair; a subscription added there needs its removal here, or the handler
// stays registered while this component is disabled.
void Game::OnDisable() {
    if (auto* show = _playerShow.Get()) show->ShowAnimationComplete.Unsubscribe(this, &Game::ShowUpgradeMenu);
    if (auto* starter = _gameStarter.Get()) starter->GameStarted.Unsubscribe(this, &Game::StartGame);
    if (auto* list = _enemiesList.Get()) list->NoMoreEnemies.Unsubscribe(this, &Game::Win);
    if (auto* health = _playerHealth.Get()) health->Dead.Unsubscribe(this, &Game::Lose);
    EventManager::RemoveListener(CustomEventType::ChestOpen, this, &Game::ShowPowerUps);
    EventManager::RemoveListener(CustomEventType::PowerUpSelected, this, &Game::HidePowerUps);
}

void Game::ShowUpgradeMenu() {
    if (auto* cameras = _camerasSwitcher.Get()) cameras->StartCamera();
    if (auto* screens = _screenSwitcher.Get()) screens->Initialize();
    // Only the intro gives way to the menu, so a later show animation leaves the phase as it is.
    if (_phase == Phase::Intro) _phase = Phase::UpgradeMenu;
}

void Game::StartGame() {
    if (auto* cameras = _camerasSwitcher.Get()) cameras->GameCamera();
    if (auto* screens = _screenSwitcher.Get()) screens->GameScreen();
    if (auto* waves = _enemiesWawes.Get()) waves->EnableWave();
    if (auto* rewards = _rewardsSpawner.Get()) rewards->SetEnabled(true);
    if (auto* screens = _screenSwitcher.Get()) _timeBeforePause = screens->GetPowerUpsShowDuration();
    // Made here but handed to StartRoutine only when a chest opens; _timeBeforePause is set first
    // because the routine waits that long.
    _pauseGame = PauseGame();
    if (!_gameOver) _phase = Phase::Playing;
}

void Game::ShowPowerUps(const EventParams*) {
    if (_gameOver) return;
    if (auto* screens = _screenSwitcher.Get()) screens->PowerUpsScreen();
    StartRoutine(_pauseGame);
    _phase = Phase::PowerUpChoice;
}

void Game::HidePowerUps(const EventParams*) {
    // Comes before time is set running: if the pick is quicker than _timeBeforePause, the pause is
    // still waiting and would otherwise stop the game after the choice has closed.
    RestartPauseCoroutine();
    // A decided level keeps its own screens; only time runs again.
    if (_gameOver) context().time().SetTimeScale(1.f);
    else UnPauseGame();
    // Won and Lost are kept when the pick comes after the end.
    if (_phase == Phase::PowerUpChoice) _phase = Phase::Playing;
}

// Cards still on show from a chest that opened just before the end may be
// picked: the pick only closes the choice, so no buff outlives the level.
void Game::WithdrawPowerUps() {
    if (auto* screens = _screenSwitcher.Get()) screens->WithdrawPowerUps();
}

void Game::RestartPauseCoroutine() {
    StopRoutine(_pauseGame);
    // A coroutine runs through only once, so the next chest needs a new one.
    _pauseGame = PauseGame();
}

void Game::UnPauseGame() {
    context().time().SetTimeScale(1.f);
    if (auto* screens = _screenSwitcher.Get()) screens->GameScreen();
}

engine::Routine Game::PauseGame() {
    co_await engine::WaitForSeconds(_timeBeforePause);
    context().time().SetTimeScale(0.f);
}

void Game::Lose() {
    _gameOver = true;
    _phase = Phase::Lost;
    context().services().Get<engine::Audio>().Play(AudioCueOf(GameCue::Loss));
    // A pause still pending from the last chest would freeze the end screen.
    StopRoutine(_pauseGame);
    if (auto* waves = _enemiesWawes.Get()) waves->DisableWave();
    if (auto* screens = _screenSwitcher.Get()) screens->DisableInputScreen();
    WithdrawPowerUps();
    StartRoutine(ShowLoseUI());
}

void Game::Win() {
    // A loss stands: if the enemy list empties after the player's death, no win cue, screen or
    // effect follows.
    if (_phase == Phase::Lost) return;
    _gameOver = true;
    _phase = Phase::Won;
    context().services().Get<engine::Audio>().Play(AudioCueOf(GameCue::Win));
    StopRoutine(_pauseGame);
    if (auto* player = _player.Get()) player->Win();
    if (auto* screens = _screenSwitcher.Get()) screens->DisableInputScreen();
    WithdrawPowerUps();
    StartRoutine(ShowWinUI());
}

engine::Routine Game::ShowLoseUI() {
    co_await engine::WaitForSeconds(_timeBeforeLoseScreen);
    // Fetched after the wait, so a switcher destroyed in the meantime is skipped.
    if (auto* screens = _screenSwitcher.Get()) screens->LoseScreen();
}

engine::Routine Game::ShowWinUI() {
    co_await engine::WaitForSeconds(_timeBeforeWinScreen);
    if (auto* effect = _winEffect.Get()) effect->Play();
    if (auto* screens = _screenSwitcher.Get()) screens->WinScreen();
    if (auto* show = _playerShow.Get()) show->HidePlayer();
}

const char* EnumName(Game::Phase phase) {
    switch (phase) {
        case Game::Phase::Intro: return "intro";
        case Game::Phase::UpgradeMenu: return "menu";
        case Game::Phase::Playing: return "playing";
        case Game::Phase::PowerUpChoice: return "powerups";
        case Game::Phase::Won: return "won";
        case Game::Phase::Lost: return "lost";
    }
    // Reached by a value that no case names; leaving out a default lets compilers warn when an
    // enumerator is missing above.
    return "unknown";
}
