#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;

// Base of the collider components. A collider takes part in ray tests and
// trigger contacts while it is enabled on an active object: it joins the
// context's PhysicsWorld in its enable step and leaves it in its disable
// step. Its layer is its object's layer; its world shape is its local shape
// taken through its object's transform.
class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // The shape where the collider stands now.
    WorldShape ComputeWorldShape() const;
    Aabb Bounds() const { return ComputeWorldShape().Bounds(); }
    LayerMask LayerBit() const;
    // True while the collider is part of the world (enabled and active).
    bool InWorld() const { return _slot >= 0; }

protected:
    void OnEnable() final;
    void OnDisable() final;

    // Subclasses call this when a size or centre changes, so the next query
    // sees the new shape.
    void ShapeChanged();
    virtual WorldShape ShapeFor(const glm::mat4& localToWorld) const = 0;

    // The largest length of the matrix's three axes: the radius scale of
    // spheres and capsules.
    static float LargestScale(const glm::mat4& localToWorld);

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    int _slot = -1;
    uint64_t _serial = 0;
};

}  // namespace engine
