/*
 * Holds one current state and moves it along: each frame asks it for a next state and, given one,
 * exits the old and enters the new.
 */
#include "game/enemies/statemachine/EnemyStateMachine.h"

#include "game/enemies/statemachine/EnemyState.h"
#include "game/player/Player.h"

namespace StateMachine::Enemy {

void EnemyStateMachine::Describe(engine::data::TypeBuilder<EnemyStateMachine>& t) {
    t.Field("_startState", &EnemyStateMachine::_startState);
}

void EnemyStateMachine::Initialize(Player* target) {
    _target = target;
    Reset();
}

void EnemyStateMachine::Disable() {
    if (auto* current = _currentState.Get()) current->Exit();
    // With no current state, OnFrame returns at once.
    _currentState = nullptr;
    SetEnabled(false);
}

void EnemyStateMachine::OnFrame() {
    auto* current = _currentState.Get();
    if (!current) return;
    if (auto* next = current->GetNextState()) Transit(next);
}

void EnemyStateMachine::Reset() {
    _currentState = _startState;
    if (auto* start = _currentState.Get()) start->Enter(_target.Get());
}

void EnemyStateMachine::Transit(EnemyState* next) {
    // Exit must precede Enter: a transition listed by both states would otherwise end up switched
    // off.
    if (auto* current = _currentState.Get()) current->Exit();
    _currentState = next;
    next->Enter(_target.Get());
}

}  // namespace StateMachine::Enemy
