/*
 * Links the damage dealer to the holder while the arrow is enabled: each hit is offered to the
 * holder, and a full holder switches the dealer off.
 */
#include "game/projectiles/DefaultArrow.h"

#include "game/projectiles/DamageDealer.h"
#include "game/projectiles/EnemiesHolder.h"

void DefaultArrow::OnCreate() {
    _holder = GetComponent<EnemiesHolder>();
    Projectile::OnCreate();
}

void DefaultArrow::OnEnable() {
    Projectile::OnEnable();
    auto* holder = _holder.Get();
    // Without a holder neither link is made, and the arrow goes on hitting as a plain projectile.
    if (!holder) return;
    holder->Full.Subscribe(this, &DefaultArrow::DisableDamageDealer);
    // Dead or alive, every struck target is passed on; the holder itself turns away those with
    // health left.
    if (auto* dealer = DamageDealer.Get()) dealer->DealDamage.Subscribe(holder, &EnemiesHolder::TryToHoldEnemy);
}

void DefaultArrow::OnDisable() {
    Projectile::OnDisable();
    auto* holder = _holder.Get();
    if (!holder) return;
    holder->Full.Unsubscribe(this, &DefaultArrow::DisableDamageDealer);
    if (auto* dealer = DamageDealer.Get()) dealer->DealDamage.Unsubscribe(holder, &EnemiesHolder::TryToHoldEnemy);
}

// The arrow flies on with what it holds but hits nothing more.
void DefaultArrow::DisableDamageDealer() {
    if (auto* dealer = DamageDealer.Get()) dealer->SetEnabled(false);
}
