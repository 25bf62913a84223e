/*
 * Declares an enemy state that adds one animation call to the base's entry and leaves exit to the
 * base, which switches its transitions off.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/statemachine/EnemyState.h"

// Plays the celebration once the player has fallen.
class CelebrationState : public StateMachine::Enemy::EnemyState {
public:
    static void Describe(engine::data::TypeBuilder<CelebrationState>& t) {
        EnemyState::Describe(t);
        t.Requires<EnemyAnimator>("EnemyAnimator");
    }

    void Enter(Player* target) override;

protected:
    void OnCreate() override;

private:
    engine::Ref<EnemyAnimator> _animator;
};
