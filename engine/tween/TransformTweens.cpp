/*
 * Builds tweens of a transform's pose from getter and setter lambdas and hands them to the runner
 * of its object's context, which reads the start value when the tween starts and writes from then
 * on. Overloads funnel into one form: a uniform scale becomes a vector, Euler degrees become a
 * quaternion, and the three axis functions share one helper. The lambdas hold a plain pointer to
 * the transform, which is also the tween's target, so its object's life token decides whether the
 * runner still calls them.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/RotateByTween.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// Kill searches only the list of the runner it is called on, so tweens of one transform must all
// be started through its own context for one Kill to reach them.
Tweens& RunnerOf(Transform& transform) { return Tweens::Of(transform.gameObject().context()); }

// The runner calls these only while the transform's object lives.
TweenHandle LocalAxis(Transform& transform, int axis, float end, float duration, TweenOptions options) {
    Transform* t = &transform;
    return RunnerOf(transform).To<float>(
        transform, [t, axis] { return t->LocalPosition()[axis]; },
        [t, axis](const float& v) {
            // Reads the position afresh on each write, so what others did to the other two axes
            // since the last frame survives: with axis 1 and v = 5, (2, 3, 4) becomes (2, 5, 4).
            // Tweens of different axes can therefore run together.
            glm::vec3 p = t->LocalPosition();
            p[axis] = v;
            t->SetLocalPosition(p);
        },
        end, duration, std::move(options));
}

}  // namespace

TweenHandle TweenScale(Transform& transform, const glm::vec3& end, float duration, TweenOptions options) {
    Transform* t = &transform;
    return RunnerOf(transform).To<glm::vec3>(
        transform, [t] { return t->LocalScale(); }, [t](const glm::vec3& v) { t->SetLocalScale(v); }, end,
        duration, std::move(options));
}

TweenHandle TweenScale(Transform& transform, float end, float duration, TweenOptions options) {
    // The one number fills all three components: 2 gives (2, 2, 2), so a non-uniform start scale
    // ends uniform.
    return TweenScale(transform, glm::vec3(end), duration, std::move(options));
}

TweenHandle TweenLocalPosition(Transform& transform, const glm::vec3& end, float duration, TweenOptions options) {
    Transform* t = &transform;
    return RunnerOf(transform).To<glm::vec3>(
        transform, [t] { return t->LocalPosition(); }, [t](const glm::vec3& v) { t->SetLocalPosition(v); }, end,
        duration, std::move(options));
}

TweenHandle TweenLocalPositionX(Transform& transform, float end, float duration, TweenOptions options) {
    return LocalAxis(transform, 0, end, duration, std::move(options));
}

TweenHandle TweenLocalPositionY(Transform& transform, float end, float duration, TweenOptions options) {
    return LocalAxis(transform, 1, end, duration, std::move(options));
}

TweenHandle TweenLocalPositionZ(Transform& transform, float end, float duration, TweenOptions options) {
    return LocalAxis(transform, 2, end, duration, std::move(options));
}

TweenHandle TweenPosition(Transform& transform, const glm::vec3& end, float duration, TweenOptions options) {
    Transform* t = &transform;
    // Getter and setter must use the same space: a start read from LocalPosition but written
    // through SetPosition could make the object jump as the tween starts.
    return RunnerOf(transform).To<glm::vec3>(
        transform, [t] { return t->Position(); }, [t](const glm::vec3& v) { t->SetPosition(v); }, end, duration,
        std::move(options));
}

TweenHandle TweenLocalRotation(Transform& transform, const glm::quat& end, float duration, TweenOptions options) {
    Transform* t = &transform;
    return RunnerOf(transform).To<glm::quat>(
        transform, [t] { return t->LocalRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); }, end,
        duration, std::move(options));
}

TweenHandle TweenLocalRotation(Transform& transform, const glm::vec3& endDegrees, float duration,
                               TweenOptions options) {
    // The angles become a rotation before the tween is made, so whole turns are lost: an end of
    // 370 degrees about one axis turns the object as 10 degrees would.
    return TweenLocalRotation(transform, EulerToQuat(endDegrees), duration, std::move(options));
}

TweenHandle TweenRotation(Transform& transform, const glm::quat& end, float duration, TweenOptions options) {
    Transform* t = &transform;
    return RunnerOf(transform).To<glm::quat>(
        transform, [t] { return t->Rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }, end, duration,
        std::move(options));
}

TweenHandle TweenRotation(Transform& transform, const glm::vec3& endDegrees, float duration, TweenOptions options) {
    return TweenRotation(transform, EulerToQuat(endDegrees), duration, std::move(options));
}

TweenHandle TweenRotateBy(Transform& transform, const glm::vec3& degrees, Space space, float duration,
                          TweenOptions options) {
    // A turn relative to the present rotation has no end value to give To, so it has its own tween
    // class and goes directly to Start, where To and Punch also lead.
    return RunnerOf(transform).Start(
        std::make_shared<RotateByTween>(transform, degrees, space, duration, std::move(options)));
}

TweenHandle PunchScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                       float elasticity, TweenOptions options) {
    Transform* t = &transform;
    // `strength` is an offset, not an end value. A second punch begun while the first still shakes
    // takes the shaken scale as its rest value and returns there.
    return RunnerOf(transform).Punch<glm::vec3>(
        transform, [t] { return t->LocalScale(); }, [t](const glm::vec3& v) { t->SetLocalScale(v); }, strength,
        duration, vibrato, elasticity, std::move(options));
}

TweenHandle PunchLocalPosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                               float elasticity, TweenOptions options) {
    Transform* t = &transform;
    // Each write sets all three axes, so it overrides an axis tween of the same transform unless
    // that one was started later and thus advances after it.
    return RunnerOf(transform).Punch<glm::vec3>(
        transform, [t] { return t->LocalPosition(); }, [t](const glm::vec3& v) { t->SetLocalPosition(v); },
        strength, duration, vibrato, elasticity, std::move(options));
}

}  // namespace engine
