#pragma once
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// A capsule along a local axis: `height` is its full length, end caps
// included, and never less than twice the radius. The radius grows with the
// largest scale of its object, the height with the scale along its axis.
class CapsuleCollider : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleAxis Axis() const { return _axis; }
    void SetAxis(CapsuleAxis axis);

protected:
    WorldShape ShapeFor(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 _center{0.f};
    float _radius = 0.5f;
    float _height = 2.f;
    CapsuleAxis _axis = CapsuleAxis::Y;
};

}  // namespace engine
