/*
 * Turns the transform by the difference between successive eased values, remembered in _applied.
 */
#include "engine/tween/RotateByTween.h"

#include <utility>

namespace engine {

RotateByTween::RotateByTween(Transform& transform, const glm::vec3& degrees, Space space, float duration,
                             TweenOptions options)
    : Tween(TweenTarget(transform), duration, std::move(options)),
      _transform(&transform),
      _degrees(degrees),
      _space(space) {}

void RotateByTween::Apply(float eased) {
    // Going from 0.5 to 0.75 turns a quarter of the amount; a falling curve gives a negative step.
    const float step = eased - _applied;
    _applied = eased;
    if (step != 0.f) _transform->Rotate(_degrees * step, _space);
}

}  // namespace engine
