/*
 * Switches a state's transitions on and off as a group and picks the way out of the state.
 */
#include "game/enemies/statemachine/EnemyState.h"

#include "game/enemies/statemachine/EnemyTransition.h"

namespace StateMachine::Enemy {

// Each transition gets its target before it is switched on.
void EnemyState::Enter(Player* target) {
    for (auto& transition : _transitions) {
        if (auto* t = transition.Get()) {
            t->Initialize(target);
            t->SetEnabled(true);
        }
    }
}

void EnemyState::Exit() {
    for (auto& transition : _transitions)
        if (auto* t = transition.Get()) t->SetEnabled(false);
}

EnemyState* EnemyState::GetNextState() const {
    // List order settles ties: with two flags up in one frame the earlier transition wins, even if
    // its next state is null.
    for (const auto& transition : _transitions)
        if (auto* t = transition.Get(); t && t->NeedTransit()) return t->NextState();
    return nullptr;
}

}  // namespace StateMachine::Enemy
