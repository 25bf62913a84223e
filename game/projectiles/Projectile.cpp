/*
 * Takes an arrow from launch to removal. StartMove enables the dealer, leaves the parent and looks
 * for the wall, after which OnFrame moves the arrow. InWall ends the flight through Disable, which
 * delays removal, while the dealer's Destroy removes the object without delay.
 */
#include "game/projectiles/Projectile.h"

#include "engine/core/Context.h"
#include "game/projectiles/DamageDealer.h"
#include "game/projectiles/WallsFinder.h"

void Projectile::OnCreate() {
    _wallsFinder = GetComponent<WallsFinder>();
    // The member shares its type's name, so the type needs the leading ::.
    DamageDealer = GetComponent<::DamageDealer>();
}

void Projectile::OnEnable() {
    // Both handlers are virtual, so a subclass's override runs even though the base method is
    // named here.
    if (auto* finder = _wallsFinder.Get()) finder->InWall.Subscribe(this, &Projectile::Disable);
    if (auto* dealer = DamageDealer.Get()) dealer->Destroy.Subscribe(this, &Projectile::Destroy);
}

void Projectile::OnDisable() {
    if (auto* finder = _wallsFinder.Get()) finder->InWall.Unsubscribe(this, &Projectile::Disable);
    if (auto* dealer = DamageDealer.Get()) dealer->Destroy.Unsubscribe(this, &Projectile::Destroy);
}

void Projectile::StartMove() {
    if (auto* dealer = DamageDealer.Get()) dealer->SetEnabled(true);
    transform().SetParent(nullptr, true);
    _inWeapon = false;
    if (auto* finder = _wallsFinder.Get()) finder->FindWall();
}

void Projectile::OnFrame() {
    if (!_inWeapon) Move();
}

// At unit scale a frame of 0.02 s moves the arrow 15 * 0.02 = 0.3 units.
void Projectile::Move() { transform().Translate(GetLocalForward() * (_speed * context().time().DeltaTime()), engine::Space::Self); }

// The world forward taken through the world-to-local matrix: undoes the
// rotation and divides by the scale, so a stretched arrow flies slower.
glm::vec3 Projectile::GetLocalForward() const {
    return glm::vec3(transform().WorldToLocalMatrix() * glm::vec4(transform().Forward(), 0.f));
}

void Projectile::Disable() {
    SetEnabled(false);
    if (auto* dealer = DamageDealer.Get()) dealer->SetEnabled(false);
    // The delay has to run on although the component was disabled just above.
    StartRoutine(DestroyProjectile());
}

void Projectile::Destroy() { context().Destroy(gameObject()); }

engine::Routine Projectile::DestroyProjectile() {
    co_await engine::WaitForSeconds(_timeToDestroy);
    context().Destroy(gameObject());
}
