#include "game/projectiles/DamageDealer.h"

#include "engine/core/Context.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/EnemyDefender.h"
#include "game/enemies/EnemyHealth.h"
#include "engine/data/LayerMaskField.h"

void DamageDealer::Describe(engine::data::TypeBuilder<DamageDealer>& t) {
    engine::data::LayerMaskField(t, "_enemyLayer", &DamageDealer::_enemyLayer);
    // A negative damage would heal, which the enemy's health refuses only at
    // the first hit: refuse it here, where the file and the field are known.
    t.Fields().push_back({"_damage", "a whole number of 0 or more",
                          [](void* target, const engine::data::Json& j, const std::string& path,
                             engine::data::DecodeContext& ctx) {
                              int damage = 0;
                              engine::data::FieldCodec<int>::Decode(j, damage, path, ctx);
                              if (damage < 0) ctx.Expected(path, "a damage of 0 or more", j);
                              static_cast<DamageDealer*>(target)->_damage = damage;
                          }});
    t.Field("_rayDistance", &DamageDealer::_rayDistance)
        .Field("_rayZOffset", &DamageDealer::_rayZOffset)
        .Field("_useLocalFroward", &DamageDealer::_useLocalFroward);
}

void DamageDealer::OnPhysicsStep() { ProcessRayCast(); }

// The offset is along world z whatever the heading.
glm::vec3 DamageDealer::GetRayPosition() const {
    glm::vec3 position = transform().Position();
    position.z -= _rayZOffset;
    return position;
}

// The local form is the world forward taken through the world-to-local
// matrix and used as a world direction; for a detached arrow that is world +z.
glm::vec3 DamageDealer::GetRayDirection() const {
    if (!_useLocalFroward) return transform().Forward();
    return glm::vec3(transform().WorldToLocalMatrix() * glm::vec4(transform().Forward(), 0.f));
}

// At most one enemy a step: only the nearest hit counts, and a hit without
// a health hides whatever lies behind it.
void DamageDealer::ProcessRayCast() {
    const glm::vec3 direction = GetRayDirection();
    if (glm::dot(direction, direction) == 0.f) return;
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(context()).Raycast(GetRayPosition(), glm::normalize(direction), hit, _rayDistance,
                                                     _enemyLayer))
        return;
    auto* collider = hit.collider.Get();
    if (!collider) return;
    if (auto* target = collider->GetComponent<EnemyHealth>()) TryToAddTarget(*target);
}

void DamageDealer::TryToAddTarget(EnemyHealth& target) {
    if (!IsNewTarget(target)) return;
    _enemiesTookDamage.emplace_back(&target);
    CheckOnDestroy(target);
    TakeDamage(target);
    TryDestory();
}

bool DamageDealer::IsNewTarget(const EnemyHealth& target) const {
    for (const auto& hit : _enemiesTookDamage)
        if (hit.Get() == &target) return false;
    return true;
}

// Judged on the health before the hit: a strong enemy uses the arrow up even
// if this hit happens to kill it.
void DamageDealer::CheckOnDestroy(const EnemyHealth& target) {
    const auto* defender = target.GetComponent<EnemyDefender>();
    const bool defending = defender && defender->IsDefend();
    if (target.CurrentHealth() > 1.f && !defending) _destroyAfterDamage = true;
}

void DamageDealer::TakeDamage(EnemyHealth& target) {
    target.TakeDamage(_damage, DamageType::Arrow);
    DealDamage.Raise(&target);
    TargetTakeDamage.Raise();
}

void DamageDealer::TryDestory() {
    if (_destroyAfterDamage) Destroy.Raise();
}
