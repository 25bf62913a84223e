/*
 * Opens a window after an arrow wound and closes it by adding up frame time. EnemyHealth asks
 * IsDefend before taking an arrow and raises TookDamage only afterwards, so the wound that opens
 * the window still counts.
 */
#include "game/enemies/EnemyDefender.h"

#include "engine/core/Context.h"
#include "game/enemies/EnemyHealth.h"

void EnemyDefender::Describe(engine::data::TypeBuilder<EnemyDefender>& t) { t.Requires<EnemyHealth>("EnemyHealth"); }

void EnemyDefender::OnCreate() { _health = GetComponent<EnemyHealth>(); }

void EnemyDefender::OnEnable() {
    if (auto* health = _health.Get()) health->TookDamage.Subscribe(this, &EnemyDefender::StartDefend);
}

void EnemyDefender::OnDisable() {
    if (auto* health = _health.Get()) health->TookDamage.Unsubscribe(this, &EnemyDefender::StartDefend);
}

void EnemyDefender::OnFrame() {
    if (!_isDefend) return;
    _timer += context().time().DeltaTime();
    // With frames of 0.2 s the window closes on the third, at 0.6 s.
    if (_timer >= _defendTime) {
        _isDefend = false;
        _timer = 0.f;
    }
}

// Magic always lands, and a wound inside the window never lengthens it.
void EnemyDefender::StartDefend(DamageType damageType) {
    if (damageType == DamageType::Arrow) _isDefend = true;
}
