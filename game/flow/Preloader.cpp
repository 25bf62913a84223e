/*
 * Opens the saved level's scene at creation and reports its start.
 */
#include "game/flow/Preloader.h"

#include "engine/core/Context.h"
#include "engine/services/Analytics.h"
#include "game/shared/LevelChoice.h"

void Preloader::Describe(engine::data::TypeBuilder<Preloader>& t) { t.OnlyInFirstScene(); }

void Preloader::OnCreate() {
    // One corrected number picks the scene and labels the report.
    const int level = SavedLevelNumber();
    context().LoadScene(ChooseSceneForIndex(context(), level, _firstPlayableLevelIndex));
    context().services().Get<engine::Analytics>().LevelStarted(LevelLabel(level));
}
