/*
 * Sends the agent towards the player on entry and halts it on exit, with the base switching the
 * transitions.
 */
#include "game/enemies/statemachine/MoveState.h"

#include "engine/core/Context.h"
#include "game/player/Player.h"

namespace StateMachine::Enemy::States {

void MoveState::OnCreate() {
    _navMesh = GetComponent<engine::NavigationAgent>();
    _animator = GetComponent<EnemyAnimator>();
    // Drawn once at creation, so an enemy keeps the same sideways offset each time it enters this
    // state.
    _randomOffeset = context().random().Range(-0.01f, 0.011f);
}

void MoveState::Enter(Player* target) {
    EnemyState::Enter(target);
    if (auto* animator = _animator.Get()) animator->Move();
    auto* agent = _navMesh.Get();
    if (agent && target) agent->SetDestination(target->transform().Position() + glm::vec3(_randomOffeset, 0.f, 0.f));
}

void MoveState::Exit() {
    EnemyState::Exit();
    if (auto* agent = _navMesh.Get()) {
        agent->SetDestination(transform().Position());
        agent->SetStopped(true);
    }
}

}  // namespace StateMachine::Enemy::States
