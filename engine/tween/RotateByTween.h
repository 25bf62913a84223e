#pragma once
#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Turns a transform by an amount (Euler degrees, applied z, x, then y) over
// the duration, relative to wherever it stands: each frame adds the frame's
// share of the turn, so it composes with anything else that turns the same
// transform, and a turn of 360 degrees is a full circle. About a single axis
// the total is the amount exactly (up to float rounding of the rotation).
class RotateByTween final : public Tween {
public:
    RotateByTween(Transform& transform, const glm::vec3& degrees, Space space, float duration,
                  TweenOptions options);

protected:
    void Begin() override { _applied = 0.f; }
    void Apply(float eased) override;
    void End() override { Apply(1.f); }

private:
    // Valid while the target lives; the runner writes only to live targets.
    Transform* _transform;
    glm::vec3 _degrees;
    Space _space;
    float _applied = 0.f;
};

}  // namespace engine
