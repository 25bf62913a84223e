/*
 * Teaches the type registry to read box, sphere and capsule colliders from level data. Each type
 * gets the shared trigger flag and centre from ColliderFields and then its own measures. All of
 * them go through SetterField, which adds a decoding step that ends in a setter call instead of a
 * write to a member.
 */
#include "game/projectiles/ColliderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

// A field written through the collider's setter, so that the world sees the
// new shape.
template <class C, class V, class S>
void SetterField(engine::data::TypeBuilder<C>& t, const std::string& name, S setter) {
    // The setter is captured by value, because the stored function runs at load time, long after
    // this call has returned.
    t.Fields().push_back({name, engine::data::FieldCodec<V>::Expected(),
                          [setter](void* target, const engine::data::Json& j, const std::string& path,
                                   engine::data::DecodeContext& ctx) {
                              // Starts as false or zero, so the setter is never handed an
                              // indeterminate value.
                              V value{};
                              engine::data::FieldCodec<V>::Decode(j, value, path, ctx);
                              (static_cast<C*>(target)->*setter)(value);
                          }});
}

template <class C>
void ColliderFields(engine::data::TypeBuilder<C>& t) {
    // The value type is spelled out because it cannot be deduced from the setter. This setter
    // belongs to the base class, and a pointer to a base member also works on the derived
    // collider.
    SetterField<C, bool>(t, "isTrigger", &engine::Collider::SetIsTrigger);
    SetterField<C, glm::vec3>(t, "center", &C::SetCenter);
}

}  // namespace

void RegisterColliderTypes(engine::data::TypeRegistry& registry) {
    // Kept in a named variable because the helpers take the builder by non-const reference, which
    // a temporary could not bind to.
    auto box = registry.Register<engine::BoxCollider>("BoxCollider");
    ColliderFields(box);
    SetterField<engine::BoxCollider, glm::vec3>(box, "size", &engine::BoxCollider::SetSize);

    auto sphere = registry.Register<engine::SphereCollider>("SphereCollider");
    ColliderFields(sphere);
    SetterField<engine::SphereCollider, float>(sphere, "radius", &engine::SphereCollider::SetRadius);

    auto capsule = registry.Register<engine::CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule);
    SetterField<engine::CapsuleCollider, float>(capsule, "radius", &engine::CapsuleCollider::SetRadius);
    SetterField<engine::CapsuleCollider, float>(capsule, "height", &engine::CapsuleCollider::SetHeight);
}
