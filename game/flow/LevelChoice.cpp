/*
 * Maps level numbers to scenes, labels and a usable saved value.
 */
#include "game/flow/LevelChoice.h"

#include "engine/core/Context.h"
#include "game/flow/SavedProgress.h"

int ChooseSceneForIndex(engine::Context& context, int index, int firstPlayableLevelIndex) {
    // With 5 scenes, index 4 is kept, while 5 draws a random playable scene.
    if (index < context.SceneCount()) return index;
    return context.random().Range(firstPlayableLevelIndex, context.SceneCount());
}

std::string LevelLabel(int level) { return "Level_" + std::to_string(level); }

int SavedLevelNumber() {
    const int level = SavedProgress::LevelForPlayer();
    return level < 1 ? 1 : level;
}
