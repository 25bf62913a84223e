#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The value between `from` and `to` at `t`; t outside [0, 1] extrapolates, so
// curves that overshoot carry the value past its ends.
inline float Interpolate(float from, float to, float t) { return from + (to - from) * t; }
inline glm::vec2 Interpolate(const glm::vec2& from, const glm::vec2& to, float t) { return from + (to - from) * t; }
inline glm::vec3 Interpolate(const glm::vec3& from, const glm::vec3& to, float t) { return from + (to - from) * t; }
inline glm::vec4 Interpolate(const glm::vec4& from, const glm::vec4& to, float t) { return from + (to - from) * t; }

// Rotations turn the shortest way: q and -q are the same rotation, and the
// one nearer `from` is taken.
inline glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat end = to;
    float cosine = glm::dot(from, to);
    if (cosine < 0.f) {
        end = -to;
        cosine = -cosine;
    }
    if (cosine > 0.9995f) return glm::normalize(from + (end - from) * t);
    const float angle = std::acos(cosine);
    const float s = std::sin(angle);
    return glm::normalize(from * (std::sin((1.f - t) * angle) / s) + end * (std::sin(t * angle) / s));
}

}  // namespace engine
