/*
 * Tracks the enemies alive and turns their deaths into the end of a wave or of the level. Spawners
 * announce each new enemy, which is listed and listened to until it dies; its death is told to
 * others, then it is dropped, then the wave is checked. The index into the copied spawners says
 * which wave is being judged.
 */
#include "game/spawning/EnemiesList.h"

#include <algorithm>

#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/spawning/EnemiesSpawner.h"
#include "game/spawning/EnemiesWawes.h"

void EnemiesList::Describe(engine::data::TypeBuilder<EnemiesList>& t) {
    t.Field("_enemiesWawes", &EnemiesList::_enemiesWawes);
}

void EnemiesList::OnCreate() {
    if (auto* waves = _enemiesWawes.Get())
        _enemiesSpawners.insert(_enemiesSpawners.end(), waves->GetEnemiesSpawners().begin(),
                                waves->GetEnemiesSpawners().end());
}

void EnemiesList::OnEnable() {
    for (const auto& spawner : _enemiesSpawners)
        if (spawner) spawner->EnemySpawned.Subscribe(this, &EnemiesList::AddEnemy);
}

void EnemiesList::OnDisable() {
    for (const auto& spawner : _enemiesSpawners)
        if (spawner) spawner->EnemySpawned.Unsubscribe(this, &EnemiesList::AddEnemy);
    for (const auto& enemy : _enemies)
        if (enemy) enemy->IsDead.Unsubscribe(this, &EnemiesList::RemoveEnemy);
}

void EnemiesList::AddEnemy(Enemy* enemy) {
    _enemies.emplace_back(enemy);
    enemy->IsDead.Subscribe(this, &EnemiesList::RemoveEnemy);
}

void EnemiesList::RemoveEnemy(Enemy* enemy) {
    // Raised while the enemy is still listed, so a listener still finds it.
    RemoveEnemyFromList.Raise(&enemy->transform());
    const auto it = std::find_if(_enemies.begin(), _enemies.end(), [enemy](const auto& e) { return e.Get() == enemy; });
    if (it != _enemies.end()) _enemies.erase(it);
    CheckEmptyList();
}

bool EnemiesList::IsLastOfTheLevel(const engine::Transform& enemy) const {
    for (const auto& e : _enemies)
        if (e && &e->transform() != &enemy) return false;
    // Being alone on the field is not enough: the last spawner must be the current one and have
    // made all its enemies.
    return _currentEnemiesSpawnerIndex + 1 == static_cast<int>(_enemiesSpawners.size()) && CurrentSpawnerIsSpent();
}

bool EnemiesList::CurrentSpawnerIsSpent() const {
    // Past the last wave the level is already decided.
    if (_currentEnemiesSpawnerIndex >= static_cast<int>(_enemiesSpawners.size())) return false;
    const auto* spawner = _enemiesSpawners[static_cast<size_t>(_currentEnemiesSpawnerIndex)].Get();
    return spawner && spawner->DontSpawnAnyMore();
}

void EnemiesList::CheckEmptyList() {
    // The field may be empty between two spawns, so an empty list ends the wave only once its
    // spawner is spent.
    if (!_enemies.empty() || !CurrentSpawnerIsSpent()) return;
    // With three spawners, the index going from 0 to 1 raises ListIsEmpty and from 2 to 3 raises
    // NoMoreEnemies. At 3 CurrentSpawnerIsSpent is false, so neither is raised again.
    ++_currentEnemiesSpawnerIndex;
    if (_currentEnemiesSpawnerIndex < static_cast<int>(_enemiesSpawners.size())) ListIsEmpty.Raise();
    else NoMoreEnemies.Raise();
}
