/*
 * Answers an enemy's removal from the live list with either the chest or coins at that spot. The
 * list's callbacks are held while the component is enabled; NoMoreEnemies disables it, which drops
 * both subscriptions. Frames add to a timer that SpawnChest sets back to zero, and the timer, the
 * state of the waves and the last-kill test together pick the reward.
 */
#include "game/rewards/RewardsSpawner.h"

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "game/rewards/Chest.h"
#include "game/rewards/CoinsPool.h"
#include "game/spawning/EnemiesList.h"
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
    // Without a waves reference this is false, so kills pay coins and the chest stays away.
    const bool wavesGoOn = waves && !waves->DontSpawnAnyMore();
    // The kill that wins the level pays its coins: a chest would open behind
    // the win screen and its coins would never come.
    const EnemiesList* list = _enemiesList.Get();
    const bool lastKill = list && list->IsLastOfTheLevel(*spawnPos);
    // With a delay of 5, a kill at 4.9 seconds pays coins, and one at 5.2 brings the chest and
    // starts the count again.
    if (_timer >= _delayToSpawnChest && wavesGoOn && !lastKill) {
        SpawnChest(*spawnPos);
        return;
    }
    if (auto* pool = _coinsPool.Get()) pool->SpawnCoins(spawnPos->Position());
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
        // The eye is taken at the chest's own height, so the chest turns about the vertical axis
        // and does not tilt up towards the camera.
        place.LookAt({eye.x, _ySpawnPos, eye.z}, glm::vec3(0.f, 1.f, 0.f));
    }
    // Comes after the placing, because enabling is what starts the chest's appearance.
    chest->SetEnabled(true);
}

void RewardsSpawner::Disable() { SetEnabled(false); }
