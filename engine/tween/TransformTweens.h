#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

// Tweens of a transform's pose, run by the runner of its object's context.
// The transform is their target: Tweens::Kill(transform) cancels them.

TweenHandle TweenScale(Transform& transform, const glm::vec3& end, float duration, TweenOptions options = {});
// To a uniform scale.
TweenHandle TweenScale(Transform& transform, float end, float duration, TweenOptions options = {});

TweenHandle TweenLocalPosition(Transform& transform, const glm::vec3& end, float duration,
                               TweenOptions options = {});
// One axis of the local position; the other two are left to whoever else moves them.
TweenHandle TweenLocalPositionX(Transform& transform, float end, float duration, TweenOptions options = {});
TweenHandle TweenLocalPositionY(Transform& transform, float end, float duration, TweenOptions options = {});
TweenHandle TweenLocalPositionZ(Transform& transform, float end, float duration, TweenOptions options = {});
TweenHandle TweenPosition(Transform& transform, const glm::vec3& end, float duration, TweenOptions options = {});

// Rotations take the shortest way to the end rotation, given as a rotation
// or as Euler degrees.
TweenHandle TweenLocalRotation(Transform& transform, const glm::quat& end, float duration,
                               TweenOptions options = {});
TweenHandle TweenLocalRotation(Transform& transform, const glm::vec3& endDegrees, float duration,
                               TweenOptions options = {});
TweenHandle TweenRotation(Transform& transform, const glm::quat& end, float duration, TweenOptions options = {});
TweenHandle TweenRotation(Transform& transform, const glm::vec3& endDegrees, float duration,
                          TweenOptions options = {});

// Turns by `degrees` (Euler, about the axes of `space`) relative to the
// present rotation; see RotateByTween.
TweenHandle TweenRotateBy(Transform& transform, const glm::vec3& degrees, Space space, float duration,
                          TweenOptions options = {});

// Punches of the local scale and the local position; see PunchOffset.
TweenHandle PunchScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                       float elasticity, TweenOptions options = {});
TweenHandle PunchLocalPosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                               float elasticity, TweenOptions options = {});

}  // namespace engine
