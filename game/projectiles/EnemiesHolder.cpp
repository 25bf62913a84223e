#include "game/projectiles/EnemiesHolder.h"

#include "game/shared/Health.h"

void EnemiesHolder::TryToHoldEnemy(Health* target) {
    if (!target) return;
    if (_enemiesOnProjectile >= _maxEnemiesOnProjectile) return;
    if (target->CurrentHealth() > 0.f) return;
    // Full switches the dealer off when the slots are taken; this guard keeps
    // a holder wired otherwise from reading past its list.
    if (_enemiesOnProjectile >= static_cast<int>(_positionsOnProjectile.size())) return;
    auto* slot = _positionsOnProjectile[static_cast<size_t>(_enemiesOnProjectile)].Get();
    if (!slot) return;
    const glm::vec3 slotPosition = slot->transform().Position();
    engine::Transform& enemy = target->transform();
    const float enemyHeight = enemy.Position().y;
    enemy.SetParent(&slot->transform(), true);
    enemy.SetPosition({slotPosition.x, enemyHeight, slotPosition.z});
    enemy.SetLocalEulerAngles(_rotateOnArrow);
    ++_enemiesOnProjectile;
    if (_enemiesOnProjectile == static_cast<int>(_positionsOnProjectile.size())) Full.Raise();
}
