#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class Player;

namespace StateMachine::Enemy {

class EnemyState;

// An enemy's behaviour: idle until Initialize, then once a frame it moves
// from the current state to the state of that state's first raised
// transition; Disable stops it for good.
class EnemyStateMachine : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemyStateMachine>& t);

    void Initialize(Player* target);
    void Disable();

    EnemyState* CurrentState() const { return _currentState.Get(); }

protected:
    void OnFrame() override;

private:
    void Reset();
    void Transit(EnemyState* next);

    // Designer-set.
    engine::Ref<EnemyState> _startState;

    engine::Ref<Player> _target;
    engine::Ref<EnemyState> _currentState;
};

}  // namespace StateMachine::Enemy
