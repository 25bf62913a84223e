#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

// A collider's shape in world space, as the queries see it. Spheres and
// capsules are both a segment swept by a radius (a sphere's segment has no
// length); boxes are oriented boxes with unit, orthogonal axes.
class WorldShape {
public:
    enum class Kind { Rounded, Box };

    WorldShape() = default;
    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static WorldShape Box(const glm::vec3& center, const std::array<glm::vec3, 3>& axes, const glm::vec3& halfExtents);

    Kind kind() const { return _kind; }
    // The same shape moved by `offset`.
    WorldShape Translated(const glm::vec3& offset) const {
        WorldShape s = *this;
        s._a += offset;
        s._b += offset;
        return s;
    }
    Aabb Bounds() const;
    // The height of the lowest point.
    float LowestY() const;
    bool Contains(const glm::vec3& point) const;

    // `direction` must be of unit length. Reports the distance to the surface
    // where the ray enters, within [0, maxDistance], and the outward normal
    // there. An origin inside the shape hits at distance 0 with the normal
    // facing back along the ray.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                 glm::vec3& normal) const;

    // True when the shapes share a point (touching counts).
    bool Overlaps(const WorldShape& other) const;

    // False only when nothing of the shape stands above or below the
    // rectangle [minX, maxX] x [minZ, maxZ] of the ground plane: a turned box
    // leaves most of its bounds empty, and queries skip cells there.
    bool MayCoverColumn(float minX, float minZ, float maxX, float maxZ) const;

private:
    bool RaycastRounded(const glm::vec3& origin, const glm::vec3& direction, float& distance, glm::vec3& normal) const;
    bool RaycastBox(const glm::vec3& origin, const glm::vec3& direction, float& distance, glm::vec3& normal) const;
    float SquaredDistanceToBox(const glm::vec3& point) const;
    float SquaredDistanceSegmentToBox(const glm::vec3& a, const glm::vec3& b) const;
    bool BoxOverlapsBox(const WorldShape& other) const;
    glm::vec3 ToLocal(const glm::vec3& point) const;

    Kind _kind = Kind::Rounded;
    // Rounded: the segment's ends. Box: _a is the centre.
    glm::vec3 _a{0.f};
    glm::vec3 _b{0.f};
    float _radius = 0.f;
    std::array<glm::vec3, 3> _axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    glm::vec3 _half{0.f};
};

}  // namespace engine
