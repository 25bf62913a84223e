#include "engine/render/VisionCone.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VisionCone::SetAngle(float degrees) { _angle = std::isnan(degrees) ? 0.f : std::clamp(degrees, 0.f, 360.f); }

void VisionCone::SetRadius(float radius) { _radius = std::isnan(radius) ? 0.f : std::max(radius, 0.f); }

void VisionCone::SetSegments(int segments) { _segments = std::clamp(segments, 1, MaxSegments); }

std::vector<glm::vec3> VisionCone::FanPoints() const {
    // Data bypasses the setters, so the limits are applied here as well.
    const float angle = std::isnan(_angle) ? 0.f : std::clamp(_angle, 0.f, 360.f);
    const float radius = std::isnan(_radius) ? 0.f : std::max(_radius, 0.f);
    const int segments = std::clamp(_segments, 1, MaxSegments);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>(segments) + 2);
    points.emplace_back(0.f);
    const float half = glm::radians(angle) * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        // A positive turn about y turns forward towards right (+x).
        const float a = -half + 2.f * half * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(radius * std::sin(a), 0.f, radius * std::cos(a));
    }
    return points;
}

}  // namespace engine
