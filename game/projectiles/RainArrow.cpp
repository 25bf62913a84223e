#include "game/projectiles/RainArrow.h"

#include "game/enemies/Enemy.h"
#include "game/projectiles/DamageDealer.h"
#include "game/projectiles/WallsFinder.h"

void RainArrow::Describe(engine::data::TypeBuilder<RainArrow>& t) { Projectile::Describe(t); }

void RainArrow::OnEnable() {
    Projectile::OnEnable();
    if (auto* dealer = DamageDealer.Get()) dealer->TargetTakeDamage.Subscribe(this, &RainArrow::StopLook);
}

void RainArrow::OnDisable() {
    Projectile::OnDisable();
    if (auto* dealer = DamageDealer.Get()) dealer->TargetTakeDamage.Unsubscribe(this, &RainArrow::StopLook);
    if (auto* target = _target.Get()) target->IsDead.Unsubscribe(this, &RainArrow::HoldTarget);
}

// Moves first, then turns to where the target stands now.
void RainArrow::OnFrame() {
    if (_targetHolding) return;
    if (!_inWeapon) Move();
    if (auto* target = _target.Get(); _needLookAt && target) transform().LookAt(target->transform().Position());
}

void RainArrow::SetTarget(Enemy* target) {
    if (!target || target->Destroyed()) return;
    _target = target;
    target->IsDead.Subscribe(this, &RainArrow::HoldTarget);
}

// The body hangs where it died; the arrow stops and goes later with it.
void RainArrow::HoldTarget(Enemy* enemy) {
    _targetHolding = true;
    if (enemy) enemy->transform().SetParent(&transform(), true);
    Disable();
}

// The wall point was taken along the first aim; once steering has turned the
// arrow, that point may lie off its path, and an arrow that never reaches it
// would fly on under the floor for good. So it is taken again along the
// heading the arrow keeps from now on.
void RainArrow::StopLook() {
    if (!_needLookAt) return;
    _needLookAt = false;
    if (auto* finder = GetComponent<WallsFinder>(); finder && !_inWeapon) finder->FindWall();
}
