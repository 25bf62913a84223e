/*
 * Turns an arrow's flight into a trigger box and tracks the enemies inside it. Show notes the
 * launch point and has to come before CreateEffectZone, which measures the flight from it, shapes
 * the box and switches it on. From then on entries and exits start and stop the debuff through the
 * derived class. SetFreedom detaches the effect and starts the countdown to its own end.
 */
#include "game/projectiles/ArrowEffect.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyDebuff.h"

// A template that names no collider uses the box beside the effect.
void ArrowEffect::OnCreate() {
    if (!_collider.Get()) _collider = GetComponent<engine::BoxCollider>();
}

// The list stays as it is: no exit reaches a zone that is switched off.
void ArrowEffect::OnDisable() {
    // Goes by entries, not by enemies: one that is listed twice is stopped twice.
    for (const auto& entry : _enemyDebuffs)
        if (auto* debuff = entry.Get()) StopDebuff(*debuff);
}

void ArrowEffect::OnFrame() {
    // While the effect belongs to its arrow no time runs. Once freed it has 4 s: with frames of
    // 0.5 s the eighth brings the time to 0 and destroys the object.
    if (!_isFreedom) return;
    _effectTime -= context().time().DeltaTime();
    if (_effectTime <= 0.f) context().Destroy(gameObject());
}

void ArrowEffect::OnTriggerEnter(engine::Component& other) {
    auto* debuff = other.GetComponent<EnemyDebuff>();
    if (!debuff) return;
    _enemyDebuffs.emplace_back(debuff);
    StartDebuff(*debuff);
}

// Only the first entry goes; a second one of an enemy that entered twice stays.
void ArrowEffect::OnTriggerExit(engine::Component& other) {
    auto* debuff = other.GetComponent<EnemyDebuff>();
    if (!debuff) return;
    const auto it = std::find_if(_enemyDebuffs.begin(), _enemyDebuffs.end(),
                                 [debuff](const auto& entry) { return entry.Get() == debuff; });
    if (it != _enemyDebuffs.end()) _enemyDebuffs.erase(it);
    // Runs whether or not an entry was found in the list.
    StopDebuff(*debuff);
}

void ArrowEffect::Show() {
    _startPosition = transform().Position();
    if (auto* effect = _effect.Get()) effect->Play();
}

void ArrowEffect::CreateEffectZone() {
    const float distance = glm::distance(transform().Position(), _startPosition);
    SetZoneCenter(distance);
    SetZoneSize(distance);
    // Comes last, so the box has its final place and length before it can touch an enemy.
    EnableZone();
}

void ArrowEffect::SetZoneCenter(float distance) {
    auto* collider = _collider.Get();
    if (!collider) return;
    const glm::vec3 center = collider->Center();
    // The box reaches half its length to each side of its centre: a flight of 6 gives centre z -3
    // and length 6, so it spans local z from -6 to 0, the arrow's end.
    collider->SetCenter({center.x, center.y, -distance * 0.5f});
}

void ArrowEffect::SetZoneSize(float distance) {
    auto* collider = _collider.Get();
    if (!collider) return;
    const glm::vec3 size = collider->Size();
    collider->SetSize({size.x, size.y, distance});
}

void ArrowEffect::EnableZone() {
    if (auto* collider = _collider.Get()) collider->SetEnabled(true);
}

void ArrowEffect::SetFreedom() {
    _isFreedom = true;
    // Out of the arrow's hierarchy, the effect is not destroyed along with the arrow.
    transform().SetParent(nullptr, true);
}
