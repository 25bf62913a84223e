#pragma once
#include <glm/glm.hpp>
#include <vector>

// Where the next volley goes: from the ballista along its forward, spread
// over the aim cone, up to the first wall.
struct Aim {
    glm::vec3 from{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};
    float halfAngleDegrees = 0.f;
    float reach = 0.f;  // distance to the wall ahead; infinity when none
};

// A live enemy as the aim sees it: its feet and its body's radius.
struct AimTarget {
    glm::vec3 position{0.f};
    float radius = 0.f;
};

// The share of an enemy's radius that must lie on the volley's path for a
// hit to be sure rather than a graze.
inline constexpr float SureHitShare = 0.8f;

// True when a volley fired now would meet one of the targets: a target in
// front, nearer than the wall, whose offset from the line of fire is within
// the cone's spread at its distance plus most of its body. Heights are
// ignored: arrows fly level over a flat arena.
bool AimsAtTarget(const Aim& aim, const std::vector<AimTarget>& targets);
