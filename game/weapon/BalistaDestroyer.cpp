/*
 * Reacts to the player's Dead event with one heavy haptic pulse, the shutdown of switching and
 * turning, and a push on the rigid body. It listens only while enabled, and each reference is
 * checked separately, so an unset one skips just its own step.
 */
#include "game/weapon/BalistaDestroyer.h"

#include "engine/core/Context.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "game/player/PlayerHealth.h"
#include "game/weapon/Rotator.h"
#include "game/weapon/WeaponSwitcher.h"

void BalistaDestroyer::Describe(engine::data::TypeBuilder<BalistaDestroyer>& t) {
    t.Field("_weaponSwitcher", &BalistaDestroyer::_weaponSwitcher)
        .Field("_rotator", &BalistaDestroyer::_rotator)
        .Field("_balistaRigidbody", &BalistaDestroyer::_balistaRigidbody)
        .Field("_destroyPower", &BalistaDestroyer::_destroyPower)
        .Constructor(&BalistaDestroyer::Constructor, {{"playerHealth"}});
}

void BalistaDestroyer::Constructor(PlayerHealth* playerHealth) { _playerHealth = playerHealth; }

void BalistaDestroyer::OnEnable() {
    if (auto* health = _playerHealth.Get()) health->Dead.Subscribe(this, &BalistaDestroyer::DestroyBalista);
}

void BalistaDestroyer::OnDisable() {
    if (auto* health = _playerHealth.Get()) health->Dead.Unsubscribe(this, &BalistaDestroyer::DestroyBalista);
}

void BalistaDestroyer::DestroyBalista() {
    context().services().Get<engine::Haptics>().Heavy();
    if (auto* switcher = _weaponSwitcher.Get()) switcher->Disable();
    if (auto* rotator = _rotator.Get()) rotator->Disable();
    if (auto* body = _balistaRigidbody.Get()) {
        // The body has to leave kinematic mode before the push, as a kinematic body does not
        // respond to forces. An impulse is divided by mass: a power of 10 gives a body of mass 2
        // an upward speed of 5.
        body->SetIsKinematic(false);
        body->AddForce({0.f, _destroyPower, 0.f}, engine::ForceMode::Impulse);
    }
}
