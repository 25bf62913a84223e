/*
 * Adds a fire effect to the ordinary arrow: shown at launch, made into a zone when the flight
 * ends, and also set free when the arrow is destroyed at once.
 */
#include "game/projectiles/FireArrow.h"

#include "game/projectiles/DamageDealer.h"
#include "game/projectiles/EnemiesHolder.h"
#include "game/projectiles/WallsFinder.h"

void FireArrow::Describe(engine::data::TypeBuilder<FireArrow>& t) {
    DefaultArrow::Describe(t);
    t.Field("_fireEffect", &FireArrow::_fireEffect);
}

void FireArrow::StartMove() {
    DefaultArrow::StartMove();
    if (auto* effect = _fireEffect.Get()) effect->Show();
}

void FireArrow::Disable() {
    // SetFreedom is not called on this path, unlike in Destroy, because the arrow itself stays for
    // its removal delay.
    if (auto* effect = _fireEffect.Get()) effect->CreateEffectZone();
    DefaultArrow::Disable();
}

// The zone is detached before the arrow goes, so it outlives it.
void FireArrow::Destroy() {
    if (auto* effect = _fireEffect.Get()) {
        effect->CreateEffectZone();
        effect->SetFreedom();
    }
    DefaultArrow::Destroy();
}
