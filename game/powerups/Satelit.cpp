/*
 * Runs one satellite through its cycle: Initialize records its home, Show puts it there with its
 * zone on, and a touch on enemy health detaches it, deals the damage, raises Destroyed and hides
 * it until the next Show. Initialize has to come before the first Show, or the satellite keeps its
 * current parent and goes to local zero.
 */
#include "game/powerups/Satelit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyHealth.h"

void Satelit::Describe(engine::data::TypeBuilder<Satelit>& t) {
    t.Field("_boxCollider", &Satelit::_boxCollider)
        .Field("_satelitEffect", &Satelit::_satelitEffect)
        .Field("_hitEffect", &Satelit::_hitEffect);
}

void Satelit::Initialize(engine::Transform& parent) {
    _parent = &parent.gameObject();
    // Measured under whatever parent the satellite has now, but applied under the ring in Show;
    // the two agree when it already hangs on the ring.
    _defaultPosition = transform().LocalPosition();
}

void Satelit::Show() {
    if (auto* parent = _parent.Get()) transform().SetParent(&parent->transform(), true);
    // Set after the change of parent, because a local position counts from the new parent.
    transform().SetLocalPosition(_defaultPosition);
    if (auto* effect = _satelitEffect.Get()) effect->Play();
    if (auto* collider = BoxCollider()) collider->SetEnabled(true);
}

void Satelit::Hide() {
    if (auto* collider = BoxCollider()) collider->SetEnabled(false);
    if (auto* effect = _satelitEffect.Get()) effect->Stop();
}

void Satelit::OnTriggerEnter(engine::Component& other) {
    if (auto* target = other.gameObject().GetComponent<EnemyHealth>()) DestroyTarget(*target);
}

// Spent on any enemy health, a dead one included: the dead take no damage,
// but the satellite still drops out.
void Satelit::DestroyTarget(EnemyHealth& target) {
    // Detaching comes first, so by the time Destroyed reaches its listeners the satellite no
    // longer moves with the ring.
    Hit();
    target.TakeDamage(_damage, _damageType);
    Destroyed.Raise();
    Hide();
}

// It stays where it struck.
void Satelit::Hit() {
    transform().SetParent(nullptr, true);
    if (auto* effect = _hitEffect.Get()) effect->Play();
}

engine::BoxCollider* Satelit::BoxCollider() {
    if (!_boxCollider) _boxCollider = GetComponent<engine::BoxCollider>();
    return _boxCollider.Get();
}
