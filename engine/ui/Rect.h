#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle in canvas pixels (origin bottom-left, y up).
// Half-open: a point on the max edge lies outside, so a rectangle of zero
// width or height contains nothing.
struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
