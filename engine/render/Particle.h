#pragma once
#include <glm/glm.hpp>

namespace engine {

// One live particle, in its system's simulation space (the system's local
// space, or world space).
struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    // Colour and size now, with the over-lifetime curves applied.
    glm::vec4 color{1.f};
    float size = 1.f;
    float age = 0.f;
    float lifetime = 1.f;

    float NormalizedAge() const { return lifetime > 0.f ? age / lifetime : 1.f; }
};

}  // namespace engine
