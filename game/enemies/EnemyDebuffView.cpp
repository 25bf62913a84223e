/*
 * Polls the burning and frozen debuffs every frame and switches the matching effect object on or
 * off. It reads their state and subscribes to nothing, so an effect follows its debuff whichever
 * call changed it.
 */
#include "game/enemies/EnemyDebuffView.h"

#include "engine/core/GameObject.h"
#include "game/enemies/BurningDebuff.h"
#include "game/enemies/FrozenDebuff.h"

void EnemyDebuffView::Describe(engine::data::TypeBuilder<EnemyDebuffView>& t) {
    t.Field("_burningEffect", &EnemyDebuffView::_burningEffect)
        .Field("_frozenEffect", &EnemyDebuffView::_frozenEffect)
        .Requires<BurningDebuff>("BurningDebuff")
        .Requires<FrozenDebuff>("FrozenDebuff");
}

void EnemyDebuffView::OnCreate() {
    _burning = GetComponent<BurningDebuff>();
    _frozen = GetComponent<FrozenDebuff>();
}

void EnemyDebuffView::OnFrame() {
    const auto* burning = _burning.Get();
    const auto* frozen = _frozen.Get();
    // A missing debuff counts as off, so its effect is hidden and not left showing.
    Show(_burningEffect, burning && burning->IsBurning());
    Show(_frozenEffect, frozen && frozen->IsFrozen());
}

void EnemyDebuffView::Show(const engine::Ref<engine::GameObject>& effect, bool shown) {
    // Comparing first means SetActive runs only on a change, not every frame.
    if (auto* object = effect.Get(); object && object->ActiveSelf() != shown) object->SetActive(shown);
}
