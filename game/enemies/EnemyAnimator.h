/*
 * Declares the actions that animate an enemy, along with the parameter ids and the animator
 * reference they share.
 */
#pragma once
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/DamageType.h"

// Drives an enemy's animation controller through its five parameters.
class EnemyAnimator : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemyAnimator>& t);

    void Move();
    void StartAttack();
    void TakeDamage();
    void Celebrate();
    void Die(DamageType damageType);
    void Disable();

protected:
    void OnCreate() override;

private:
    // Ids are worked out once per instance. The names must match the table behind the controller
    // check, or it would vouch for parameters other than those set.
    const int32_t _move = engine::AnimatorControllerAsset::ParameterId("move");
    const int32_t _attack = engine::AnimatorControllerAsset::ParameterId("attack");
    const int32_t _takeDamage = engine::AnimatorControllerAsset::ParameterId("takeDamage");
    const int32_t _die = engine::AnimatorControllerAsset::ParameterId("die");
    const int32_t _celebrate = engine::AnimatorControllerAsset::ParameterId("celebrate");

    engine::Ref<engine::Animator> _animator;
};
