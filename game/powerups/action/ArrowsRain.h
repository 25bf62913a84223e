#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/CustomEvent.h"

class Enemy;
class EnemiesList;
class RainArrow;
namespace engine {
class Transform;
}

namespace PowerUps::Action {

// On the bus's ArrowsRain: one rain arrow high above every fixed target
// point of the level, then one above every enemy alive at that moment, each
// aimed down at its target. One volley; an enemy that comes later gets none.
class ArrowsRain : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<ArrowsRain>& t);

    void Attack(const EventParams* payload);
    void CreateProjectiles(engine::Transform& target, Enemy* enemy);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Designer-set.
    engine::data::Template<RainArrow> _projectilePrefab;
    engine::Ref<EnemiesList> _enemiesList;
    std::vector<engine::Ref<engine::GameObject>> _fakeEnemies;
    // Fixed.
    const float _yOffset = 10.f;
};

}  // namespace PowerUps::Action
