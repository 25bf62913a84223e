/*
 * Turns requested or saved numbers into ones the game can use. ChooseSceneForIndex maps a build
 * index to a scene, and the Saved functions bound what SavedProgress returns without writing it
 * back.
 */
#include "game/shared/LevelChoice.h"

#include <algorithm>
#include <limits>

#include "engine/core/Context.h"
#include "engine/data/DataLoader.h"
#include "engine/data/LoadError.h"
#include "game/shared/SavedProgress.h"

int ChooseSceneForIndex(engine::Context& context, int index, int firstPlayableLevelIndex) {
    if (index < context.SceneCount()) return index;
    // The draw below needs at least one scene at or after the first playable index: 2 scenes with
    // a first playable index of 2 leave none.
    if (firstPlayableLevelIndex >= context.SceneCount()) {
        // Named as the loader names it, when the list came from a data directory.
        const auto* loader = context.services().Find<engine::data::DataLoader>();
        const std::string buildList =
            loader ? (loader->DataDir() / "scenes" / "build.json").string() : std::string("scenes/build.json");
        throw engine::data::LoadError(buildList, "/scenes",
                                      "expected a level to play at index " + std::to_string(firstPlayableLevelIndex) +
                                          " or later, found only " + std::to_string(context.SceneCount()) +
                                          " scene(s)");
    }
    // With 6 scenes and a first playable index of 2, index 4 was returned above as it is, while
    // index 9 draws from the scenes starting at 2.
    return context.random().Range(firstPlayableLevelIndex, context.SceneCount());
}

std::string LevelLabel(int level) { return "Level_" + std::to_string(level); }

int SavedLevelNumber() {
    const int level = SavedProgress::LevelForPlayer();
    return level < 1 ? 1 : level;
}

int NextLevelNumber(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }

int SavedHealthLevel() {
    const int level = SavedProgress::HealthLevel();
    return level < 0 ? 0 : level;
}

// A saved 0 is read as 1 and a saved 9 as 5.
int SavedArrowsAmount() { return std::clamp(SavedProgress::ArrowsAmount(), MinArrowsAmount, MaxArrowsAmount); }
