/*
 * Feeds the progress view from two events: the game's start sets up the bar and its level markers,
 * and each wave change moves the slider's target on. The running sum lives here, while counts and
 * durations are read from the waves at the time of the event.
 */
#include "game/flow/GameProgress.h"

#include <cstdint>
#include <limits>

#include "game/shared/GameStarter.h"
#include "game/shared/LevelChoice.h"
#include "game/spawning/EnemiesWawes.h"
#include "game/ui/UIGameProgressView.h"

void GameProgress::Describe(engine::data::TypeBuilder<GameProgress>& t) {
    t.Field("_gameProgressView", &GameProgress::_gameProgressView)
        .Field("_enemiesWawes", &GameProgress::_enemiesWawes)
        .Constructor(&GameProgress::Constructor, {{"gameStarter"}});
}

void GameProgress::Constructor(GameStarter* gameStarter) { _gameStarter = gameStarter; }

// The injected starter must be in place by now, since a null reference is skipped and its event
// would go unheard.
void GameProgress::OnEnable() {
    if (auto* starter = _gameStarter.Get()) starter->GameStarted.Subscribe(this, &GameProgress::StartGameProgress);
    if (auto* waves = _enemiesWawes.Get()) waves->WaveChanged.Subscribe(this, &GameProgress::MoveProgress);
}

void GameProgress::OnDisable() {
    if (auto* starter = _gameStarter.Get()) starter->GameStarted.Unsubscribe(this, &GameProgress::StartGameProgress);
    if (auto* waves = _enemiesWawes.Get()) waves->WaveChanged.Unsubscribe(this, &GameProgress::MoveProgress);
}

// The markers read the saved level as the level sequence does: below 1 it is
// level 1, and the largest number has no next one to overflow into.
void GameProgress::StartGameProgress() {
    const int level = SavedLevelNumber();
    const int next = NextLevelNumber(level);
    const auto* waves = _enemiesWawes.Get();
    // The view gets its total before MoveProgress sends it the first target.
    if (auto* view = _gameProgressView.Get()) view->Initialize(waves ? waves->GetAllEnemiesCount() : 0, level, next);
    MoveProgress();
}

void GameProgress::MoveProgress() {
    const auto* waves = _enemiesWawes.Get();
    if (!waves) return;
    // The target is cumulative: waves of 5 and then 8 enemies send the slider to 5 and then to 13.
    _currentProgressValue += static_cast<float>(waves->GetWaveEnemiesCount());
    if (auto* view = _gameProgressView.Get()) view->MoveProgressSlider(waves->GetCurrentWaveDuration(), _currentProgressValue);
}
