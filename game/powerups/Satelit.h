#pragma once
#include <glm/glm.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/DamageType.h"

class EnemyHealth;
namespace engine {
class BoxCollider;
class ParticleSystem;
}

// One satellite of the shield: while in the ring it deals a killing blow of
// magic to the first thing with enemy health it touches, and is spent.
class Satelit : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Satelit>& t);

    engine::Callback<> Destroyed{this, "Destroyed"};

    // Remembers the ring and the satellite's place in it.
    void Initialize(engine::Transform& parent);
    // Back to its place in the ring, playing, its zone on.
    void Show();
    // Idle: zone off, effect stopped.
    void Hide();

protected:
    void OnTriggerEnter(engine::Component& other) override;

private:
    void DestroyTarget(EnemyHealth& target);
    void Hit();
    // The designer's collider, or the box on the satellite's own object.
    engine::BoxCollider* BoxCollider();

    // Designer-set.
    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::Ref<engine::ParticleSystem> _satelitEffect;
    engine::Ref<engine::ParticleSystem> _hitEffect;
    // Set by Initialize.
    engine::Ref<engine::GameObject> _parent;
    glm::vec3 _defaultPosition{0.f};
    // Fixed.
    const DamageType _damageType = DamageType::Magic;
    const int _damage = 999;
};
