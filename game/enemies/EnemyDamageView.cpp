/*
 * Reveals a hidden arrow model when a non-magic wound leaves the enemy alive. An index is drawn at
 * creation and redrawn only while it points to an arrow already shown or gone.
 */
#include "game/enemies/EnemyDamageView.h"

#include "engine/core/Context.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/FakeArrow.h"

void EnemyDamageView::Describe(engine::data::TypeBuilder<EnemyDamageView>& t) {
    t.ListFromChildren("_arrowsInBody", &EnemyDamageView::_arrowsInBody).Requires<EnemyHealth>("EnemyHealth");
}

void EnemyDamageView::OnCreate() {
    _health = GetComponent<EnemyHealth>();
    _randomIndex = DrawIndex();
}

void EnemyDamageView::OnEnable() {
    if (auto* health = _health.Get()) health->TookDamage.Subscribe(this, &EnemyDamageView::ShowArrow);
}

void EnemyDamageView::OnDisable() {
    if (auto* health = _health.Get()) health->TookDamage.Unsubscribe(this, &EnemyDamageView::ShowArrow);
}

// Burns and the killing hit leave no mark. Once every arrow shows, a wound
// adds nothing: the draw below would never find a hidden one.
void EnemyDamageView::ShowArrow(DamageType damageType) {
    auto* health = _health.Get();
    // TookDamage is raised after the health has been lowered, so zero here means this very hit
    // killed.
    if (damageType == DamageType::Magic || !health || health->CurrentHealth() <= 0.f) return;
    if (AllArrowsShown()) return;
    // A missing arrow counts as shown, in step with AllArrowsShown, which skips it; if the two
    // disagreed, the loop could spin forever.
    auto shown = [this](int32_t i) {
        auto* arrow = _arrowsInBody[static_cast<size_t>(i)].Get();
        return !arrow || arrow->IsActive();
    };
    while (shown(_randomIndex)) _randomIndex = DrawIndex();
    _arrowsInBody[static_cast<size_t>(_randomIndex)]->Enable();
}

bool EnemyDamageView::AllArrowsShown() const {
    for (const auto& arrow : _arrowsInBody)
        if (arrow && !arrow->IsActive()) return false;
    // Also true for an empty list, which keeps ShowArrow from indexing into it.
    return true;
}

int32_t EnemyDamageView::DrawIndex() {
    return context().random().Range(0, static_cast<int>(_arrowsInBody.size()));
}
