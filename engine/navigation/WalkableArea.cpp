/*
 * Tells whether a point lies in a union of polygons and, if not, which boundary point is nearest.
 * AddPolygon stores a polygon and its bounding box at the same index, and the box lets Contains
 * skip edge tests for far points. ClosestPoint asks Contains first and walks the edges only for a
 * point outside every polygon.
 */
#include "engine/navigation/WalkableArea.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Clamped points land on an edge up to rounding; they must still read as inside.
constexpr float BoundaryTolerance = 1e-4f;

glm::vec2 ClosestOnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // A repeated point gives an edge of no length, which must not reach the division.
    if (lengthSquared <= 0.f) return a;
    const float t = glm::clamp(glm::dot(p - a, ab) / lengthSquared, 0.f, 1.f);
    return a + ab * t;
}

}  // namespace

void WalkableArea::AddPolygon(std::vector<glm::vec2> points) {
    if (points.size() < 3)
        throw std::invalid_argument("walkable polygon needs at least 3 points, got " + std::to_string(points.size()));
    Bounds bounds{points[0], points[0]};
    for (size_t i = 0; i < points.size(); ++i) {
        // Every check runs before anything is stored, so a throw leaves _polygons and _bounds
        // matched.
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            throw std::invalid_argument("walkable polygon point " + std::to_string(i) + " is not finite");
        bounds.min = glm::min(bounds.min, points[i]);
        bounds.max = glm::max(bounds.max, points[i]);
    }
    _polygons.push_back(std::move(points));
    _bounds.push_back(bounds);
}

bool WalkableArea::PolygonContains(const std::vector<glm::vec2>& polygon, const Bounds& bounds, glm::vec2 p) {
    if (p.x < bounds.min.x - BoundaryTolerance || p.y < bounds.min.y - BoundaryTolerance ||
        p.x > bounds.max.x + BoundaryTolerance || p.y > bounds.max.y + BoundaryTolerance)
        return false;
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[j];
        // Even-odd rule along a ray towards +x: in the square (0, 0) to (4, 4), the point (1, 2)
        // has only the edge x = 4 to its right, and one crossing means inside. An end level with
        // the ray counts as below it, so level edges are skipped and b.y - a.y is not 0.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    if (inside) return true;
    // The ray test can go either way for points on an edge, so distance settles those.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 d = p - ClosestOnSegment(polygon[j], polygon[i], p);
        if (glm::dot(d, d) <= BoundaryTolerance * BoundaryTolerance) return true;
    }
    return false;
}

bool WalkableArea::Contains(glm::vec2 point) const {
    if (_polygons.empty()) return true;
    for (size_t k = 0; k < _polygons.size(); ++k)
        if (PolygonContains(_polygons[k], _bounds[k], point)) return true;
    return false;
}

glm::vec2 WalkableArea::ClosestPoint(glm::vec2 point) const {
    float ignored = 0.f;
    return ClosestPoint(point, ignored);
}

glm::vec2 WalkableArea::ClosestPoint(glm::vec2 point, float& distanceSquared) const {
    distanceSquared = 0.f;
    if (Contains(point)) return point;
    // The nearest point of a union lies on the boundary of one of its parts.
    float best = std::numeric_limits<float>::max();
    glm::vec2 bestPoint = point;
    for (const auto& polygon : _polygons) {
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const glm::vec2 c = ClosestOnSegment(polygon[j], polygon[i], point);
            const glm::vec2 d = point - c;
            const float dd = glm::dot(d, d);
            if (dd < best) {
                best = dd;
                bestPoint = c;
            }
        }
    }
    // For (6, 2) beside a square from (0, 0) to (4, 4) this is 4, with (4, 2) as the point.
    distanceSquared = best;
    return bestPoint;
}

}  // namespace engine
