#pragma once
#include "engine/core/Ref.h"
#include "engine/navigation/NavigationAgent.h"
#include "game/enemies/statemachine/EnemyState.h"
#include "game/enemies/statemachine/EnemyTransition.h"

namespace StateMachine::Enemy::Transitions {

// Raised once the enemy stands at its stopping distance from the player,
// give or take a small step.
class DistanceToAttackTransition : public EnemyTransition {
public:
    static void Describe(engine::data::TypeBuilder<DistanceToAttackTransition>& t) {
        EnemyTransition::Describe(t);
        t.Requires<engine::NavigationAgent>("NavigationAgent");
    }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool TargetIsNear() const;

    engine::Ref<engine::NavigationAgent> _navMesh;
    const float _attackStep = 0.1f;
};

}  // namespace StateMachine::Enemy::Transitions
