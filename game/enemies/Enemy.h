#pragma once
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/Factory.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/RagdollController.h"
#include "game/enemies/statemachine/EnemyStateMachine.h"
#include "game/player/Player.h"
#include "game/shared/DamageType.h"

// An enemy's body: made by a factory for its target, it starts its
// behaviour at its first frame and, at its death, announces it and switches
// itself off: upright for magic, falling as a ragdoll for an arrow.
//
// Virtual operations, in the order the variants rely on: OnEnable, OnDisable.
class Enemy : public engine::Component {
public:
    using Factory = engine::di::Factory<Enemy, Player*>;

    // Shared by the variants' own declarations.
    template <class T>
    static void Describe(engine::data::TypeBuilder<T>& t) {
        t.Field("_ragdoll", &Enemy::_ragdoll)
            .template Requires<EnemyHealth>("EnemyHealth")
            .template Requires<engine::NavigationAgent>("NavigationAgent")
            .template Requires<EnemyAnimator>("EnemyAnimator")
            .template Requires<engine::CapsuleCollider>("CapsuleCollider")
            .template Requires<StateMachine::Enemy::EnemyStateMachine>("EnemyStateMachine")
            .Constructor(static_cast<void (T::*)(Player*)>(&Enemy::Constructor), {{"target"}});
    }

    // Every kind traces as an Enemy (Enemy.IsDead); its object's name tells
    // the kind.
    std::string_view TypeName() const final { return "Enemy"; }

    engine::Callback<Enemy*> IsDead{this, "IsDead"};

    void Constructor(Player* target) { _target = target; }
    Player* Target() const { return _target.Get(); }

    // Dies at once by magic, whatever its health.
    void Suicide() { Dead(DamageType::Magic); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

    void Dead(DamageType damageType);
    // The variants' answer to a hit: the hit animation while it lives, the
    // death once it does not.
    void ReactToHit(DamageType damageType);
    bool IsAlive() const;

    engine::Ref<EnemyHealth> Health;
    engine::Ref<EnemyAnimator> Animator;

private:
    // Designer-set.
    engine::Ref<RagdollController> _ragdoll;

    engine::Ref<Player> _target;
    engine::Ref<engine::NavigationAgent> _navMesh;
    engine::Ref<engine::CapsuleCollider> _collider;
    engine::Ref<StateMachine::Enemy::EnemyStateMachine> _stateMachine;
};
