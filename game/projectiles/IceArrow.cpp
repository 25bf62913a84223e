/*
 * Ties an ice effect to the ordinary arrow's life: it is shown at launch, becomes a zone when the
 * flight ends, and is set free if the arrow is destroyed at once.
 */
#include "game/projectiles/IceArrow.h"

#include "game/projectiles/DamageDealer.h"
#include "game/projectiles/EnemiesHolder.h"
#include "game/projectiles/WallsFinder.h"

void IceArrow::Describe(engine::data::TypeBuilder<IceArrow>& t) {
    DefaultArrow::Describe(t);
    t.Field("_iceEffect", &IceArrow::_iceEffect);
}

void IceArrow::StartMove() {
    DefaultArrow::StartMove();
    if (auto* effect = _iceEffect.Get()) effect->Show();
}

void IceArrow::Disable() {
    // The zone is created while the arrow is still enabled; the base call then stops it and starts
    // the removal delay.
    if (auto* effect = _iceEffect.Get()) effect->CreateEffectZone();
    DefaultArrow::Disable();
}

// The zone is detached before the arrow goes, so it outlives it.
void IceArrow::Destroy() {
    if (auto* effect = _iceEffect.Get()) {
        effect->CreateEffectZone();
        effect->SetFreedom();
    }
    DefaultArrow::Destroy();
}
