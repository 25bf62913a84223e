/*
 * Turns a local capsule into a world segment with a radius; the setters drop the sign of sizes and
 * report each change through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    _axis = axis;
    ShapeChanged();
}

WorldShape CapsuleCollider::ShapeFor(const glm::mat4& m) const {
    const glm::vec3 center(m * glm::vec4(_center, 1.f));
    const float radius = _radius * LargestScale(m);
    const glm::vec3 column(m[static_cast<int>(_axis)]);
    const float axisScale = glm::length(column);
    const glm::vec3 direction = axisScale > 1e-12f ? column / axisScale : glm::vec3(0, 1, 0);
    // Half the distance between the cap centres: on the y axis, radius 0.5 and height 2 give 1 -
    // 0.5 = 0.5 unscaled. With x scaled by 3 the radius is 1.5, the reach is held at 0 and a
    // sphere remains.
    const float reach = std::max(0.5f * _height * axisScale - radius, 0.f);
    return WorldShape::Capsule(center - direction * reach, center + direction * reach, radius);
}

}  // namespace engine
