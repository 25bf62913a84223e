/*
 * Ties an enemy's components together from creation to death. OnCreate looks them up, and later
 * uses test each reference first, so a missing component is skipped. Death can arrive from the
 * health's Dead callback while the enemy is enabled, from ReactToHit or from Suicide, and all of
 * them end in Dead, where the damage type picks the animation or the ragdoll.
 */
#include "game/enemies/Enemy.h"

#include "engine/core/Context.h"
#include "engine/services/Audio.h"
#include "game/shared/GameCues.h"
#include "game/player/Player.h"

void Enemy::OnCreate() {
    Animator = GetComponent<EnemyAnimator>();
    _stateMachine = GetComponent<StateMachine::Enemy::EnemyStateMachine>();
    _collider = GetComponent<engine::CapsuleCollider>();
    _navMesh = GetComponent<engine::NavigationAgent>();
    Health = GetComponent<EnemyHealth>();
}

void Enemy::OnEnable() {
    // Relies on OnCreate having filled Health. OnDisable removes the same subscription, so
    // enabling again does not add a second one.
    if (auto* health = Health.Get()) health->Dead.Subscribe(this, &Enemy::Dead);
}

void Enemy::OnDisable() {
    if (auto* health = Health.Get()) health->Dead.Unsubscribe(this, &Enemy::Dead);
}

// An enemy killed before its first frame has a stopped machine: it stays so.
void Enemy::OnFirstFrame() {
    if (auto* machine = _stateMachine.Get(); machine && machine->Enabled()) machine->Initialize(_target.Get());
}

// The listeners of IsDead still find the collider and the agent on.
void Enemy::Dead(DamageType damageType) {
    context().services().Get<engine::Audio>().Play(AudioCueOf(GameCue::EnemyDeath));
    IsDead.Raise(this);
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    if (auto* machine = _stateMachine.Get()) machine->Disable();
    if (auto* agent = _navMesh.Get()) agent->SetEnabled(false);
    auto* animator = Animator.Get();
    if (damageType == DamageType::Magic) {
        if (animator) animator->Die(damageType);
    } else {
        // The animator is switched off before the ragdoll takes over the body.
        if (animator) animator->Disable();
        if (auto* ragdoll = _ragdoll.Get()) ragdoll->EnableRagdoll();
    }
}

void Enemy::ReactToHit(DamageType damageType) {
    if (IsAlive()) {
        if (auto* animator = Animator.Get()) animator->TakeDamage();
    } else {
        Dead(damageType);
    }
}

bool Enemy::IsAlive() const {
    // No health component counts as dead, and so does a health of exactly 0; ReactToHit then takes
    // its death branch.
    auto* health = Health.Get();
    return health && health->CurrentHealth() > 0.f;
}
