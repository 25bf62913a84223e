#pragma once
#include "engine/core/Ref.h"
#include "engine/navigation/NavigationAgent.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/statemachine/EnemyState.h"

namespace StateMachine::Enemy::States {

// Walks to the player, a hair to one side so that a crowd does not aim at
// one point; stops where it stands when left.
class MoveState : public EnemyState {
public:
    static void Describe(engine::data::TypeBuilder<MoveState>& t) {
        EnemyState::Describe(t);
        t.Requires<EnemyAnimator>("EnemyAnimator").Requires<engine::NavigationAgent>("NavigationAgent");
    }

    void Enter(Player* target) override;
    void Exit() override;

    float RandomOffeset() const { return _randomOffeset; }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::NavigationAgent> _navMesh;
    engine::Ref<EnemyAnimator> _animator;
    float _randomOffeset = 0.f;
};

}  // namespace StateMachine::Enemy::States
