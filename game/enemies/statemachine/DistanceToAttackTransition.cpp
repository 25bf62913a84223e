/*
 * Each frame compares the enemy's distance to the player with the agent's stopping distance and
 * raises the flag on a match.
 */
#include "game/enemies/statemachine/DistanceToAttackTransition.h"

#include <cmath>
#include <glm/glm.hpp>

#include "game/player/Player.h"

namespace StateMachine::Enemy::Transitions {

void DistanceToAttackTransition::OnCreate() { _navMesh = GetComponent<engine::NavigationAgent>(); }

void DistanceToAttackTransition::OnFrame() {
    if (TargetIsNear()) ReadyToTransit();
}

bool DistanceToAttackTransition::TargetIsNear() const {
    Player* target = Target();
    auto* agent = _navMesh.Get();
    if (!target || !agent) return false;
    const float distance = glm::distance(transform().Position(), target->transform().Position());
    // The band has two sides: with a stopping distance of 2, both 1.95 and 2.05 pass, but 1.5 does
    // not.
    return std::abs(distance - agent->StoppingDistance()) < _attackStep;
}

}  // namespace StateMachine::Enemy::Transitions
