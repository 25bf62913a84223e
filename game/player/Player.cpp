/*
 * Finds the health and effects on its own object at creation, then links death to the explosion
 * while enabled.
 */
#include "game/player/Player.h"

#include "game/player/PlayerEffects.h"
#include "game/player/PlayerHealth.h"

void Player::Describe(engine::data::TypeBuilder<Player>& t) {
    t.Requires<PlayerHealth>("PlayerHealth").Requires<PlayerEffects>("PlayerEffects");
}

void Player::OnCreate() {
    _health = GetComponent<PlayerHealth>();
    _effects = GetComponent<PlayerEffects>();
}

void Player::OnEnable() {
    // The effects component is the subscriber, not this one, so OnDisable has to name the same
    // object and method to undo it.
    if (auto* health = _health.Get(); health && _effects) health->Dead.Subscribe(_effects.Get(), &PlayerEffects::DieEffect);
}

void Player::OnDisable() {
    if (auto* health = _health.Get(); health && _effects) health->Dead.Unsubscribe(_effects.Get(), &PlayerEffects::DieEffect);
}

void Player::Win() {
    if (auto* effects = _effects.Get()) effects->WinEffects();
}
