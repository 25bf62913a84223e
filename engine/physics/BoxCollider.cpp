/*
 * Keeps a box in local space and turns it into a world box: each setter reports its change through
 * ShapeChanged, and ShapeFor splits the object's matrix into position, perpendicular axes and half
 * extents.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

WorldShape BoxCollider::ShapeFor(const glm::mat4& m) const {
    const glm::vec3 columns[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
    const glm::vec3 scale(glm::length(columns[0]), glm::length(columns[1]), glm::length(columns[2]));
    // Orthonormal axes, whatever the scale (a zero scale flattens the box).
    std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    if (scale.x > 1e-12f) axes[0] = columns[0] / scale.x;
    glm::vec3 second = scale.y > 1e-12f ? columns[1] / scale.y : axes[1];
    // Taking out the part along the first axis drops the skew.
    second -= axes[0] * glm::dot(second, axes[0]);
    const float secondLength = glm::length(second);
    if (secondLength > 1e-6f) {
        axes[1] = second / secondLength;
    } else {
        // A second column that is zero or parallel to the first gives no direction, so a helper
        // axis well away from axes[0] is used.
        axes[1] = std::abs(axes[0].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        axes[1] = glm::normalize(axes[1] - axes[0] * glm::dot(axes[1], axes[0]));
    }
    axes[2] = glm::cross(axes[0], axes[1]);
    return WorldShape::Box(glm::vec3(m * glm::vec4(_center, 1.f)), axes, 0.5f * scale * _size);
}

}  // namespace engine
