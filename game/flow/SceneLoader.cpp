/*
 * Ends a level through delayed routines that share one pending flag, so whichever request comes
 * first shuts out the other. A win moves the saved level on before loading; a reload leaves the
 * save alone.
 */
#include "game/flow/SceneLoader.h"

#include <cstdint>
#include <limits>

#include "engine/core/Context.h"
#include "engine/services/Analytics.h"
#include "game/shared/LevelChoice.h"
#include "game/shared/SavedProgress.h"

void SceneLoader::Describe(engine::data::TypeBuilder<SceneLoader>& t) {
    t.Operation("NextLevel", &SceneLoader::NextLevel).Operation("ReloadLevel", &SceneLoader::ReloadLevel);
}

void SceneLoader::NextLevel() {
    if (_loadPending) return;
    _loadPending = true;
    // Reported before the routine advances the save, so the label is that of the level just won.
    context().services().Get<engine::Analytics>().LevelFinished(true, 0.f, LevelLabel(SavedLevelNumber()));
    StartRoutine(LoadNextLevel(context().ActiveSceneIndex() + 1));
}

void SceneLoader::ReloadLevel() {
    if (_loadPending) return;
    _loadPending = true;
    StartRoutine(ReloadCurrentLevel(context().ActiveSceneIndex()));
}

// The scene follows the active index, not the saved level, so the two can drift apart once scenes
// are drawn at random.
engine::Routine SceneLoader::LoadNextLevel(int next) {
    co_await engine::WaitForSeconds(_timeBeforeLoad);
    // An edited save at the largest number stays there instead of wrapping.
    SavedProgress::LevelForPlayer(NextLevelNumber(SavedLevelNumber()));
    context().LoadScene(ChooseSceneForIndex(context(), next, _firstPlayableLevelIndex));
    // Reads the save again, now advanced, to label the new level.
    context().services().Get<engine::Analytics>().LevelStarted(LevelLabel(SavedProgress::LevelForPlayer()));
}

engine::Routine SceneLoader::ReloadCurrentLevel(int current) {
    context().services().Get<engine::Analytics>().LevelFinished(false, 0.f, LevelLabel(SavedLevelNumber()));
    co_await engine::WaitForSeconds(_timeBeforeLoad);
    context().LoadScene(current);
}
