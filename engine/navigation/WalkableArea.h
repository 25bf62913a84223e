#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The ground that agents may stand on: a union of simple polygons on the x/z
// plane (x, z stored as a 2D point). Polygons may be convex or not and wound
// either way; an empty area means the whole plane is walkable.
class WalkableArea {
public:
    // Throws std::invalid_argument for fewer than 3 points or a non-finite one.
    void AddPolygon(std::vector<glm::vec2> points);
    void Clear() {
        _polygons.clear();
        _bounds.clear();
    }
    bool Empty() const { return _polygons.empty(); }
    const std::vector<std::vector<glm::vec2>>& Polygons() const { return _polygons; }

    // Points on the boundary count as inside, so a clamped point stays inside.
    bool Contains(glm::vec2 point) const;
    // The point itself when inside, else the nearest point of the boundary.
    glm::vec2 ClosestPoint(glm::vec2 point) const;
    // Like ClosestPoint, and also the squared distance to it (0 when inside).
    glm::vec2 ClosestPoint(glm::vec2 point, float& distanceSquared) const;

private:
    struct Bounds {
        glm::vec2 min;
        glm::vec2 max;
    };
    static bool PolygonContains(const std::vector<glm::vec2>& polygon, const Bounds& bounds, glm::vec2 point);

    std::vector<std::vector<glm::vec2>> _polygons;
    std::vector<Bounds> _bounds;
};

}  // namespace engine
