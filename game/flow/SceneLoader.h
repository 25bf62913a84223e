#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

// Leaves a level: to the next one after a win, to the same one after a loss,
// each after a short delay and with its analytics reports.
class SceneLoader : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<SceneLoader>& t);

    void NextLevel();
    void ReloadLevel();

private:
    engine::Routine LoadNextLevel(int next);
    engine::Routine ReloadCurrentLevel(int current);

    const float _timeBeforeLoad = 0.5f;
    const int _firstPlayableLevelIndex = 1;
    // A second tap during the delay must not start a second load.
    bool _loadPending = false;
};
