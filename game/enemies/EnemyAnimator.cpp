/*
 * Turns an enemy's actions into parameter changes on the Animator found at creation. Walking and
 * attacking are bools, while hits, celebration and death are triggers. Calls do nothing when the
 * Animator is gone.
 */
#include "game/enemies/EnemyAnimator.h"

void EnemyAnimator::OnCreate() { _animator = GetComponent<engine::Animator>(); }

void EnemyAnimator::Move() {
    if (auto* a = _animator.Get()) a->SetBool(_move, true);
}

void EnemyAnimator::StartAttack() {
    if (auto* a = _animator.Get()) {
        a->SetBool(_move, false);
        a->SetBool(_attack, true);
    }
}

void EnemyAnimator::TakeDamage() {
    if (auto* a = _animator.Get()) a->SetTrigger(_takeDamage);
}

void EnemyAnimator::Celebrate() {
    if (auto* a = _animator.Get()) a->SetTrigger(_celebrate);
}

// Both kinds of death look the same here; only the body's fall differs.
void EnemyAnimator::Die(DamageType /*damageType*/) {
    if (auto* a = _animator.Get()) {
        // Bools hold their value until set again, so both are cleared or they would still be true
        // beside the death trigger.
        a->SetBool(_move, false);
        a->SetBool(_attack, false);
        a->SetTrigger(_die);
    }
}

void EnemyAnimator::Disable() {
    if (auto* a = _animator.Get()) a->SetEnabled(false);
}
