/*
 * Reacts to wounds reported by its health while enabled. The hit reaction runs first, then the
 * shield breaks if the enemy is still alive.
 */
#include "game/enemies/EnemyWithShield.h"

void EnemyWithShield::OnEnable() {
    if (auto* health = Health.Get()) health->TookDamage.Subscribe(this, &EnemyWithShield::TakeDamage);
}

void EnemyWithShield::OnDisable() {
    if (auto* health = Health.Get()) health->TookDamage.Unsubscribe(this, &EnemyWithShield::TakeDamage);
}

// A killing hit leaves the shield on the body.
void EnemyWithShield::TakeDamage(DamageType damageType) {
    ReactToHit(damageType);
    if (IsAlive())
        if (auto* shield = _shield.Get()) shield->Break();
}
