/*
 * Adds up frame time while switched on and damages the object's EnemyHealth each time the delay is
 * reached.
 */
#include "game/enemies/BurningDebuff.h"

#include "engine/core/Context.h"
#include "game/enemies/EnemyHealth.h"

void BurningDebuff::Describe(engine::data::TypeBuilder<BurningDebuff>& t) { t.Requires<EnemyHealth>("EnemyHealth"); }

void BurningDebuff::OnCreate() { _health = GetComponent<EnemyHealth>(); }

// A second zone neither restarts the timer nor burns twice as often.
void BurningDebuff::On() { _burning = true; }

void BurningDebuff::Off() {
    _burning = false;
    // Without this, time left from one spell in the fire would bring the first burn of the next
    // one early.
    _timer = 0.f;
}

void BurningDebuff::OnFrame() {
    if (!_burning) return;
    _timer += context().time().DeltaTime();
    if (_timer < _damageDelay) return;
    if (auto* health = _health.Get()) {
        health->TakeDamage(_burningDamage, _damageType);
        if (health->CurrentHealth() == 0.f) SetEnabled(false);
    }
    // The excess is dropped, not carried over: a burn at 1.02 seconds restarts from 0, and a long
    // frame burns once.
    _timer = 0.f;
}
