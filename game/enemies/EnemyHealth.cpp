/*
 * Applies damage to an enemy and announces the result: each accepted hit raises TookDamage, and
 * one that empties the health raises Dead after it. The defender found at creation decides whether
 * arrows count.
 */
#include "game/enemies/EnemyHealth.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/services/Audio.h"
#include "game/shared/GameCues.h"
#include "game/enemies/EnemyDefender.h"

void EnemyHealth::Describe(engine::data::TypeBuilder<EnemyHealth>& t) {
    Health::Describe(t);
    t.Requires<EnemyDefender>("EnemyDefender");
}

void EnemyHealth::OnCreate() {
    _currentHealth = _maxHealth;
    _defender = GetComponent<EnemyDefender>();
}

void EnemyHealth::TakeDamage(int damage, DamageType damageType) {
    if (damage < 0) throw std::invalid_argument("Dont heal me dude");
    if (_currentHealth <= 0.f) return;
    if (damageType == DamageType::Arrow && _defender && _defender->IsDefend()) return;
    // Health 2 hit for 5 gives -3, clamped to 0, so the tests below see exactly zero at death.
    // Zero damage passes through and still raises TookDamage.
    _currentHealth = std::clamp(_currentHealth - static_cast<float>(damage), 0.f, _maxHealth);
    TookDamage.Raise(damageType);
    // A burn's tick is no blow to hear; the death has its own cue.
    if (_currentHealth > 0.f && damageType == DamageType::Arrow)
        context().services().Get<engine::Audio>().Play(AudioCueOf(GameCue::Hit));
    if (_currentHealth <= 0.f) Dead.Raise(damageType);
}
