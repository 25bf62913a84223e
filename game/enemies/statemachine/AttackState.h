#pragma once
#include <string_view>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Ref.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/statemachine/EnemyState.h"

class PlayerHealth;

namespace StateMachine::Enemy::States {

// Faces the player and strikes; each strike lands when the attack clip's
// "Attack" event calls Attack, so the clip sets the strike rate.
class AttackState : public EnemyState, public engine::AnimationEventReceiver {
public:
    static void Describe(engine::data::TypeBuilder<AttackState>& t) {
        EnemyState::Describe(t);
        // A negative strike would be refused by the player's health in the
        // middle of play; refuse it here, where the file and field are known.
        t.Field("_damage", &AttackState::_damage)
            .Check("_damage",
                   [](const AttackState& s) { return s._damage < 0 ? "expected a strike damage of 0 or more" : ""; })
            .Requires<EnemyAnimator>("EnemyAnimator");
    }

    void Enter(Player* target) override;
    void Attack();

    bool OnAnimationEvent(std::string_view operation) override;

protected:
    void OnCreate() override;

private:
    // Designer-set.
    int _damage = 1;

    engine::Ref<EnemyAnimator> _animator;
    engine::Ref<PlayerHealth> _target;
};

}  // namespace StateMachine::Enemy::States
