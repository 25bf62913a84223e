/*
 * Listens to its health while enabled and, on each wound, breaks one armour stage before running
 * the shared hit reaction.
 */
#include "game/enemies/EnemyArmored.h"

void EnemyArmored::OnEnable() {
    if (auto* health = Health.Get()) health->TookDamage.Subscribe(this, &EnemyArmored::TakeDamage);
}

void EnemyArmored::OnDisable() {
    if (auto* health = Health.Get()) health->TookDamage.Unsubscribe(this, &EnemyArmored::TakeDamage);
}

void EnemyArmored::TakeDamage(DamageType damageType) {
    if (auto* armor = _armor.Get()) armor->Break();
    ReactToHit(damageType);
}
