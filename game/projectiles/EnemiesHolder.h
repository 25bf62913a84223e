#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class Health;

// Hangs the enemies an ordinary arrow kills on slots of the arrow, so their
// bodies travel with it; raises Full when every slot is taken.
class EnemiesHolder : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemiesHolder>& t) {
        t.Field("_positionsOnProjectile", &EnemiesHolder::_positionsOnProjectile);
    }

    engine::Callback<> Full{this, "Full"};

    void TryToHoldEnemy(Health* target);
    int EnemiesOnProjectile() const { return _enemiesOnProjectile; }

private:
    std::vector<engine::Ref<engine::GameObject>> _positionsOnProjectile;
    int _enemiesOnProjectile = 0;
    const int _maxEnemiesOnProjectile = 2;
    const glm::vec3 _rotateOnArrow{0.f, 180.f, 0.f};
};
