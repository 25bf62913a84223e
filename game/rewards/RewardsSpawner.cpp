#include "game/rewards/RewardsSpawner.h"

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "game/rewards/Chest.h"
#include "game/rewards/CoinsPool.h"
#include "game/enemies/Enemy.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesSpawner.h"
#include "game/spawning/EnemiesWawes.h"

void RewardsSpawner::Describe(engine::data::TypeBuilder<RewardsSpawner>& t) {
    t.Field("_enemiesList", &RewardsSpawner::_enemiesList)
        .Field("_enemiesWawes", &RewardsSpawner::_enemiesWawes)
        .Field("_coinsPool", &RewardsSpawner::_coinsPool)
        .Field("_chest", &RewardsSpawner::_chest)
        .Field("_delayToSpawnChest", &RewardsSpawner::_delayToSpawnChest)
        .Constructor(&RewardsSpawner::Constructor, {{"mainCamera"}});
}

void RewardsSpawner::Constructor(engine::Camera* mainCamera) { _mainCamera = mainCamera; }

void RewardsSpawner::OnEnable() {
    if (auto* list = _enemiesList.Get()) list->NoMoreEnemies.Subscribe(this, &RewardsSpawner::Disable);
    if (auto* list = _enemiesList.Get()) list->RemoveEnemyFromList.Subscribe(this, &RewardsSpawner::SpawnReward);
}

void RewardsSpawner::OnDisable() {
    if (auto* list = _enemiesList.Get()) list->NoMoreEnemies.Unsubscribe(this, &RewardsSpawner::Disable);
    if (auto* list = _enemiesList.Get()) list->RemoveEnemyFromList.Unsubscribe(this, &RewardsSpawner::SpawnReward);
}

void RewardsSpawner::OnFrame() { _timer += context().time().DeltaTime(); }

void RewardsSpawner::SpawnReward(engine::Transform* spawnPos) {
    if (!spawnPos) return;
    const EnemiesWawes* waves = _enemiesWawes.Get();
    const bool wavesGoOn = waves && !waves->DontSpawnAnyMore();
    if (_timer >= _delayToSpawnChest && wavesGoOn && !IsLastKill(*spawnPos)) {
        SpawnChest(*spawnPos);
        return;
    }
    if (auto* pool = _coinsPool.Get()) pool->SpawnCoins(spawnPos->Position());
}

// The list tells of a death before it drops the enemy, so the last kill of
// the level finds only itself listed, in the last wave, spawned out. That
// kill wins the level: a chest would open behind the win screen and its
// coins would never come.
bool RewardsSpawner::IsLastKill(const engine::Transform& spawnPos) const {
    const EnemiesList* list = _enemiesList.Get();
    const EnemiesWawes* waves = _enemiesWawes.Get();
    if (!list || !waves) return false;
    for (const auto& enemy : list->GetEnemies())
        if (enemy && &enemy->transform() != &spawnPos) return false;
    const auto& spawners = waves->GetEnemiesSpawners();
    const int current = waves->CurrentWaveIndex();
    if (current + 1 != static_cast<int>(spawners.size())) return false;
    const EnemiesSpawner* spawner = spawners.back().Get();
    return spawner && spawner->DontSpawnAnyMore();
}

void RewardsSpawner::SpawnChest(engine::Transform& spawnPos) {
    _timer = 0.f;
    Chest* chest = _chest.Get();
    if (!chest) return;
    const glm::vec3 at = spawnPos.Position();
    engine::Transform& place = chest->transform();
    place.SetPosition({at.x, _ySpawnPos, at.z});
    if (const engine::Camera* camera = _mainCamera.Get()) {
        const glm::vec3 eye = camera->transform().Position();
        place.LookAt({eye.x, _ySpawnPos, eye.z}, glm::vec3(0.f, 1.f, 0.f));
    }
    chest->SetEnabled(true);
}

void RewardsSpawner::Disable() { SetEnabled(false); }
