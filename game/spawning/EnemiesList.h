#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class Enemy;
class EnemiesSpawner;
class EnemiesWawes;
namespace engine {
class Transform;
}

// The live enemies, in the order they were made. It hears every spawn and
// every death, and decides when a wave is over (ListIsEmpty, a further wave
// exists) and when the level is (NoMoreEnemies). It holds references only.
class EnemiesList : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemiesList>& t);

    engine::Callback<engine::Transform*> RemoveEnemyFromList{this, "RemoveEnemyFromList"};
    engine::Callback<> ListIsEmpty{this, "ListIsEmpty"};
    engine::Callback<> NoMoreEnemies{this, "NoMoreEnemies"};

    void AddEnemy(Enemy* enemy);
    void RemoveEnemy(Enemy* enemy);
    // The list itself, for those that walk it at once.
    const std::vector<engine::Ref<Enemy>>& GetEnemies() const { return _enemies; }
    // Whether the death of this enemy, the only one listed, of the last wave
    // with nothing left to spawn, ends the level: asked while its removal is
    // being told, before the list drops it.
    bool IsLastOfTheLevel(const engine::Transform& enemy) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckEmptyList();
    // Whether the wave now running has made all its enemies.
    bool CurrentSpawnerIsSpent() const;

    // Designer-set.
    engine::Ref<EnemiesWawes> _enemiesWawes;
    // Run-time.
    std::vector<engine::Ref<Enemy>> _enemies;
    std::vector<engine::Ref<EnemiesSpawner>> _enemiesSpawners;
    // Runs ahead of the waves' own index: it moves on the moment a wave is over.
    int _currentEnemiesSpawnerIndex = 0;
};
