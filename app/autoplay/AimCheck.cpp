/*
 * Splits each target's offset on the ground plane into a distance along the aim and one across it.
 */
#include "app/autoplay/AimCheck.h"

#include <cmath>

bool AimsAtTarget(const Aim& aim, const std::vector<AimTarget>& targets) {
    glm::vec3 forward{aim.forward.x, 0.f, aim.forward.z};
    const float length = glm::length(forward);
    // A forward pointing straight up or down has no heading; the negated test also rejects NaN.
    if (!(length > 1e-4f)) return false;
    forward /= length;
    const float spread = std::tan(glm::radians(glm::clamp(aim.halfAngleDegrees, 0.f, 89.f)));
    for (const AimTarget& t : targets) {
        const glm::vec3 to{t.position.x - aim.from.x, 0.f, t.position.z - aim.from.z};
        const float along = glm::dot(to, forward);
        if (along <= 0.f || along > aim.reach) continue;
        const float across = glm::length(to - along * forward);
        if (across <= along * spread + SureHitShare * t.radius) return true;
    }
    return false;
}
