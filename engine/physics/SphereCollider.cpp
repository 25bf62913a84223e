/*
 * Places a local sphere in the world by transforming its centre and scaling its radius; both
 * setters store the new value before they call ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    ShapeChanged();
}

WorldShape SphereCollider::ShapeFor(const glm::mat4& m) const {
    return WorldShape::Sphere(glm::vec3(m * glm::vec4(_center, 1.f)), _radius * LargestScale(m));
}

}  // namespace engine
