#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around a local centre; its radius grows with the largest scale
// of its object.
class SphereCollider : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    WorldShape ShapeFor(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 _center{0.f};
    float _radius = 0.5f;
};

}  // namespace engine
