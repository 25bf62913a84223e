#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Where a camera stands, where it looks (its +z) and its vertical field of
// view in degrees.
struct CameraPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;

    // Straight-line position, shortest-way rotation and linear lens from a
    // (t = 0) to b (t = 1).
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
