#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class EnemiesList;
class EnemiesWawes;
class CoinsPool;
class Chest;
namespace engine {
class Camera;
class Transform;
}

// Turns every enemy leaving the live list into a reward where it died:
// three coins, or the chest once enough play time has passed since the last
// one. Switched on when play starts, off when the last wave is cleared.
class RewardsSpawner : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<RewardsSpawner>& t);

    void Constructor(engine::Camera* mainCamera);

    float Timer() const { return _timer; }

    void SpawnReward(engine::Transform* spawnPos);
    void Disable();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void SpawnChest(engine::Transform& spawnPos);

    // Designer-set.
    engine::Ref<EnemiesList> _enemiesList;
    engine::Ref<EnemiesWawes> _enemiesWawes;
    engine::Ref<CoinsPool> _coinsPool;
    engine::Ref<Chest> _chest;
    float _delayToSpawnChest = 5.f;
    // From the container.
    engine::Ref<engine::Camera> _mainCamera;
    // Run-time: play time since the first enabling or the last chest.
    float _timer = 0.f;
    // Fixed.
    const float _ySpawnPos = 0.05f;
};
