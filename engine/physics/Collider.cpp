#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

namespace {
// The transform's own matrix, built without the general products: this runs
// for every collider at every sync.
glm::mat4 LocalToWorld(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
    const glm::vec3& s = t.LocalScale();
    const glm::mat4 local(glm::vec4(r[0] * s.x, 0.f), glm::vec4(r[1] * s.y, 0.f), glm::vec4(r[2] * s.z, 0.f),
                          glm::vec4(t.LocalPosition(), 1.f));
    return t.Parent() ? LocalToWorld(*t.Parent()) * local : local;
}
}  // namespace

WorldShape Collider::ComputeWorldShape() const { return ShapeFor(LocalToWorld(transform())); }

LayerMask Collider::LayerBit() const { return PhysicsLayers::Bit(gameObject().Layer()); }

void Collider::OnEnable() { PhysicsWorld::Of(context()).Register(*this); }

void Collider::OnDisable() {
    // Never make a world here: the context may be tearing down.
    if (auto* world = context().services().Find<PhysicsWorld>()) world->Unregister(*this);
    _slot = -1;
}

void Collider::ShapeChanged() {
    if (!InWorld()) return;
    if (auto* world = context().services().Find<PhysicsWorld>()) world->ShapeChanged(*this);
}

float Collider::LargestScale(const glm::mat4& m) {
    const auto squared = [&m](int i) { return glm::dot(glm::vec3(m[i]), glm::vec3(m[i])); };
    return std::sqrt(std::max({squared(0), squared(1), squared(2)}));
}

}  // namespace engine
