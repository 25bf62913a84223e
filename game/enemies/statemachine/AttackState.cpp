/*
 * Turns to the target once on entry and starts the attack animation. The damage waits for the
 * animation's Attack event, which strikes the health remembered in Enter.
 */
#include "game/enemies/statemachine/AttackState.h"

#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

namespace StateMachine::Enemy::States {

void AttackState::OnCreate() { _animator = GetComponent<EnemyAnimator>(); }

void AttackState::Enter(Player* target) {
    EnemyState::Enter(target);
    if (target) {
        _target = target->Health();
        transform().LookAt(target->transform().Position());
    }
    if (auto* animator = _animator.Get()) animator->StartAttack();
}

void AttackState::Attack() {
    // The target's health may be gone by the time the event comes; the blow then does nothing.
    if (auto* health = _target.Get()) health->TakeDamage(_damage);
}

bool AttackState::OnAnimationEvent(std::string_view operation) {
    if (operation != "Attack") return false;
    Attack();
    return true;
}

}  // namespace StateMachine::Enemy::States
