/*
 * Subscribes the flinch handler to its health on enable and removes it on disable.
 */
#include "game/enemies/EnemyFat.h"

void EnemyFat::OnEnable() {
    if (auto* health = Health.Get()) health->TookDamage.Subscribe(this, &EnemyFat::TakeDamage);
}

void EnemyFat::OnDisable() {
    if (auto* health = Health.Get()) health->TookDamage.Unsubscribe(this, &EnemyFat::TakeDamage);
}
