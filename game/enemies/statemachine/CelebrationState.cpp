/*
 * Entry switches the transitions on through the base, then starts the celebration animation.
 */
#include "game/enemies/statemachine/CelebrationState.h"

void CelebrationState::OnCreate() { _animator = GetComponent<EnemyAnimator>(); }

void CelebrationState::Enter(Player* target) {
    EnemyState::Enter(target);
    if (auto* animator = _animator.Get()) animator->Celebrate();
}
