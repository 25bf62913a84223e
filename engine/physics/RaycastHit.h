#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;

// What a ray test found: the collider, the point where the ray enters it, the
// outward surface normal there and the distance from the ray's origin.
struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

// Whether ray tests see trigger volumes.
enum class TriggerQuery { Ignore, Collide };

}  // namespace engine
