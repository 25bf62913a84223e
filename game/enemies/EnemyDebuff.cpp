/*
 * Forwards burn and freeze requests to the two debuff components found at creation. Each request
 * passes through Live, which gives null for an enemy destroyed or about to be, so a late call is
 * dropped.
 */
#include "game/enemies/EnemyDebuff.h"

#include "engine/core/GameObject.h"
#include "game/enemies/BurningDebuff.h"
#include "game/enemies/FrozenDebuff.h"

void EnemyDebuff::Describe(engine::data::TypeBuilder<EnemyDebuff>& t) {
    t.Requires<BurningDebuff>("BurningDebuff").Requires<FrozenDebuff>("FrozenDebuff");
}

void EnemyDebuff::OnCreate() {
    _frozen = GetComponent<FrozenDebuff>();
    _burning = GetComponent<BurningDebuff>();
}

void EnemyDebuff::StartBurn() {
    if (auto* burning = Live(_burning)) burning->On();
}

void EnemyDebuff::StopBurn() {
    if (auto* burning = Live(_burning)) burning->Off();
}

void EnemyDebuff::StartFrozen() {
    if (auto* frozen = Live(_frozen)) frozen->On();
}

void EnemyDebuff::StopFrozen() {
    if (auto* frozen = Live(_frozen)) frozen->Off();
}

IDebuff* EnemyDebuff::Live(const engine::Ref<IDebuff>& debuff) const {
    // Destroyed() is tested first, so the short circuit keeps gameObject() from being called on a
    // component already destroyed.
    if (Destroyed() || gameObject().DestroyRequested()) return nullptr;
    return debuff.Get();
}
