#pragma once
#include "engine/core/Ref.h"
#include "game/enemies/statemachine/EnemyState.h"
#include "game/enemies/statemachine/EnemyTransition.h"

class PlayerHealth;

// Raised when the player dies while its state is current.
class TargetDieTransition : public StateMachine::Enemy::EnemyTransition {
public:
    static void Describe(engine::data::TypeBuilder<TargetDieTransition>& t) { EnemyTransition::Describe(t); }

    void Initialize(Player* target) override;

protected:
    void OnDisable() override;

private:
    void DropSubscription();
    // The handler is the base's, so the base is the receiver.
    EnemyTransition* AsTransition() { return this; }

    // The health whose death it listens to, so the subscription can be dropped.
    engine::Ref<PlayerHealth> _health;
};
