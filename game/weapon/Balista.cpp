/*
 * Passes each Shoot event on to this body: the animator gets the reload delay, then each arrow in
 * the spawner's list is started. The subscription lasts only while the body is enabled, so a body
 * that is off launches nothing.
 */
#include "game/weapon/Balista.h"

#include "game/projectiles/Projectile.h"
#include "game/weapon/BalistaAnimator.h"
#include "game/weapon/ProjectilesSpawner.h"
#include "game/weapon/Shooter.h"

void Balista::Describe(engine::data::TypeBuilder<Balista>& t) {
    t.Field("_shooter", &Balista::_shooter).Requires<ProjectilesSpawner>("ProjectilesSpawner");
}

void Balista::OnCreate() {
    _animator = GetComponent<BalistaAnimator>();
    _spawner = GetComponent<ProjectilesSpawner>();
}

void Balista::OnEnable() {
    if (auto* shooter = _shooter.Get()) shooter->Shoot.Subscribe(this, &Balista::Shoot);
}

void Balista::OnDisable() {
    if (auto* shooter = _shooter.Get()) shooter->Shoot.Unsubscribe(this, &Balista::Shoot);
}

void Balista::Shoot(float shootDealy) {
    if (auto* animator = _animator.Get()) animator->Shoot(shootDealy);
    auto* spawner = _spawner.Get();
    if (!spawner) return;
    const auto& projectiles = spawner->GetProjectiles();
    // The list is the spawner's own, not a copy, so it is walked by index and its size read anew
    // each pass.
    for (size_t i = 0; i < projectiles.size(); ++i)
        if (auto* projectile = projectiles[i].Get()) projectile->StartMove();
}
