#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

WorldShape Collider::ComputeWorldShape() const { return ShapeFor(transform().LocalToWorldMatrix()); }

LayerMask Collider::LayerBit() const { return PhysicsLayers::Bit(gameObject().Layer()); }

void Collider::OnEnable() { PhysicsWorld::Of(context()).Register(*this); }

void Collider::OnDisable() {
    // Never make a world here: the context may be tearing down.
    if (auto* world = context().services().Find<PhysicsWorld>()) world->Unregister(*this);
    _slot = -1;
}

void Collider::ShapeChanged() {
    if (!InWorld()) return;
    if (auto* world = context().services().Find<PhysicsWorld>()) world->MarkChanged();
}

float Collider::LargestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace engine
