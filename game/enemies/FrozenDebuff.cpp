/*
 * Slows the navigation agent and the animator together, and later puts both back to the speeds
 * recorded at creation. Both must therefore have their normal speeds when OnCreate runs.
 */
#include "game/enemies/FrozenDebuff.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavigationAgent.h"

void FrozenDebuff::Describe(engine::data::TypeBuilder<FrozenDebuff>& t) {
    t.Requires<engine::NavigationAgent>("NavigationAgent").Requires<engine::Animator>("Animator");
}

void FrozenDebuff::OnCreate() {
    _navMesh = GetComponent<engine::NavigationAgent>();
    _animator = GetComponent<engine::Animator>();
    if (auto* agent = _navMesh.Get()) _defaultMoveSpeed = agent->Speed();
    if (auto* animator = _animator.Get()) _defaultAnimatorSpeed = animator->Speed();
}

void FrozenDebuff::On() {
    _frozen = true;
    // Divides the current speed, so repeated calls add up: 5 becomes 4, then 3.2.
    if (auto* agent = _navMesh.Get()) agent->SetSpeed(agent->Speed() / _debuffMultiplier);
    if (auto* animator = _animator.Get()) animator->SetSpeed(animator->Speed() / _debuffMultiplier);
}

// An enemy destroyed while in the zone has nothing left to restore.
void FrozenDebuff::Off() {
    auto* agent = _navMesh.Get();
    if (!agent) return;
    _frozen = false;
    // Writes the saved speed and does not multiply back, so one Off undoes several Ons.
    agent->SetSpeed(_defaultMoveSpeed);
    if (auto* animator = _animator.Get()) animator->SetSpeed(_defaultAnimatorSpeed);
}
