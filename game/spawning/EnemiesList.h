#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

// The live enemies. Until spawning is built it only carries the end of the
// last wave to the level controller.
class EnemiesList : public engine::Component {
public:
    engine::Callback<> ListIsEmpty{this, "ListIsEmpty"};
    engine::Callback<> NoMoreEnemies{this, "NoMoreEnemies"};
};
