#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class Player;

namespace StateMachine::Enemy {

class EnemyState;

// A way out of a state: while switched on it watches for its condition and
// raises its flag; every switch-on starts with the flag lowered.
//
// Virtual operations: Initialize, OnEnable, ReadyToTransit.
class EnemyTransition : public engine::Component {
public:
    // Shared by the transitions' own declarations.
    template <class T>
    static void Describe(engine::data::TypeBuilder<T>& t) {
        t.Field("_nextState", &EnemyTransition::_nextState);
    }

    virtual void Initialize(Player* target);
    virtual void ReadyToTransit() { _needTransit = true; }

    EnemyState* NextState() const { return _nextState.Get(); }
    bool NeedTransit() const { return _needTransit; }

protected:
    EnemyTransition() = default;

    void OnEnable() override { _needTransit = false; }

    Player* Target() const;

private:
    // Designer-set.
    engine::Ref<EnemyState> _nextState;

    engine::Ref<Player> _target;
    bool _needTransit = false;
};

}  // namespace StateMachine::Enemy
