/*
 * Connects the enemy's damage handler to its health for as long as it is enabled.
 */
#include "game/enemies/EnemyDino.h"

void EnemyDino::OnEnable() {
    if (auto* health = Health.Get()) health->TookDamage.Subscribe(this, &EnemyDino::TakeDamage);
}

void EnemyDino::OnDisable() {
    if (auto* health = Health.Get()) health->TookDamage.Unsubscribe(this, &EnemyDino::TakeDamage);
}
