#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/enemies/statemachine/EnemyTransition.h"

class Player;

namespace StateMachine::Enemy {

// One state of an enemy's behaviour. Its transitions, in order of priority,
// are switched on while it is current and off when it is left.
//
// Virtual operations: Enter, Exit.
class EnemyState : public engine::Component {
public:
    // Shared by the states' own declarations.
    template <class T>
    static void Describe(engine::data::TypeBuilder<T>& t) {
        t.Field("_transitions", &EnemyState::_transitions);
    }

    virtual void Enter(Player* target);
    virtual void Exit();
    // The next state of the first transition whose flag is raised; none when
    // no flag is, or when that transition leads nowhere.
    EnemyState* GetNextState() const;

protected:
    EnemyState() = default;

private:
    // Designer-set.
    std::vector<engine::Ref<EnemyTransition>> _transitions;
};

}  // namespace StateMachine::Enemy
