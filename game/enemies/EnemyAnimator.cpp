/*
 * Turns an enemy's actions into bool and trigger parameters of the animator beside it. Describe
 * registers a check that compares that animator's controller with the table below; OnCreate then
 * keeps a reference, and each action sets its parameters through it or does nothing when the
 * reference is empty.
 */
#include "game/enemies/EnemyAnimator.h"

#include <string>

namespace {
using ParameterType = engine::AnimatorControllerAsset::ParameterType;

// The parameters set here, which the controller must declare: an animator
// without them stops the game at the first one set.
constexpr std::pair<const char*, ParameterType> Driven[] = {
    {"move", ParameterType::Bool},       {"attack", ParameterType::Bool}, {"takeDamage", ParameterType::Trigger},
    {"die", ParameterType::Trigger},     {"celebrate", ParameterType::Trigger},
};

const char* Word(ParameterType type) { return type == ParameterType::Bool ? "bool" : "trigger"; }

// Reports the first mismatch in table order, or an empty string when all five parameters fit. With
// move declared as a trigger, for instance, the message ends in "found 'move' declared as a
// trigger" and the rest go unchecked.
std::string ControllerProblem(const engine::Animator& animator) {
    const std::string needs =
        "an animation controller with the bool parameters move and attack and the triggers takeDamage, die and "
        "celebrate, which the EnemyAnimator beside it sets";
    const engine::AnimatorControllerAsset* controller = animator.Controller();
    if (!controller) return "expected " + needs + ", found none";
    for (const auto& [name, type] : Driven) {
        const int index = controller->FindParameter(name);
        // A negative index means not declared, so this must come before the cast to size_t, which
        // would turn -1 into a huge subscript.
        if (index < 0) return "expected " + needs + ", found no parameter '" + name + "'";
        const ParameterType found = controller->parameters[static_cast<size_t>(index)].type;
        if (found != type) return "expected " + needs + ", found '" + name + "' declared as a " + Word(found);
    }
    return "";
}
}  // namespace

void EnemyAnimator::Describe(engine::data::TypeBuilder<EnemyAnimator>& t) {
    t.Requires<engine::Animator>("Animator")
        .CheckBeside<engine::Animator>("controller", [](const EnemyAnimator&, const engine::Animator& animator) {
            return ControllerProblem(animator);
        });
}

void EnemyAnimator::OnCreate() { _animator = GetComponent<engine::Animator>(); }

void EnemyAnimator::Move() {
    if (auto* a = _animator.Get()) a->SetBool(_move, true);
}

void EnemyAnimator::StartAttack() {
    if (auto* a = _animator.Get()) {
        a->SetBool(_move, false);
        a->SetBool(_attack, true);
    }
}

void EnemyAnimator::TakeDamage() {
    if (auto* a = _animator.Get()) a->SetTrigger(_takeDamage);
}

void EnemyAnimator::Celebrate() {
    if (auto* a = _animator.Get()) a->SetTrigger(_celebrate);
}

// Both kinds of death look the same here; only the body's fall differs.
void EnemyAnimator::Die(DamageType /*damageType*/) {
    if (auto* a = _animator.Get()) {
        // Both bools are cleared first, so that neither walking nor attacking is still requested
        // when the death trigger is set.
        a->SetBool(_move, false);
        a->SetBool(_attack, false);
        a->SetTrigger(_die);
    }
}

void EnemyAnimator::Disable() {
    if (auto* a = _animator.Get()) a->SetEnabled(false);
}
