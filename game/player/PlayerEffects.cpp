/*
 * Plays the linked particle systems on request; an empty reference is skipped, so a gap in the win
 * list does not stop the later effects.
 */
#include "game/player/PlayerEffects.h"

#include "engine/render/ParticleSystem.h"

void PlayerEffects::Describe(engine::data::TypeBuilder<PlayerEffects>& t) {
    t.Field("_explosionEffect", &PlayerEffects::_explosionEffect).Field("_winEffects", &PlayerEffects::_winEffects);
}

void PlayerEffects::DieEffect() {
    if (auto* effect = _explosionEffect.Get()) effect->Play();
}

void PlayerEffects::WinEffects() {
    for (const auto& effect : _winEffects)
        if (auto* e = effect.Get()) e->Play();
}
