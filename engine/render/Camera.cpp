/*
 * Converts between world space, GL clip space and viewport pixels, reading the object's current
 * position and rotation on every call. The projection matrix and both screen conversions take
 * their angle from VerticalFieldOfView, so a field widened for a narrow screen shifts drawing and
 * picking alike, while Pose reports the unwidened one. Enabling adds the camera to the context's
 * RenderRegistry, where Main looks for it, and disabling removes it.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Context.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

constexpr float MinDepth = 1e-6f;
// A screen a few pixels wide must not ask for a field of 180 degrees or more.
constexpr float MaxVerticalFieldOfView = 170.f;

// Sides below one pixel count as 1, so a 0 x 0 viewport gives 1 rather than a division by zero.
float Aspect(float width, float height) {
    const float w = width >= 1.f ? width : 1.f;
    const float h = height >= 1.f ? height : 1.f;
    return w / h;
}

float TanHalfFov(float degrees) { return std::tan(glm::radians(degrees) * 0.5f); }

}  // namespace

Camera* Camera::Main(Context& context) {
    for (Camera* camera : RenderRegistry::Of(context).Cameras())
        if (camera->IsMain() && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

CameraPose Camera::Pose() const {
    CameraPose pose;
    pose.position = transform().Position();
    pose.rotation = transform().Rotation();
    pose.fieldOfView = _fieldOfView;
    return pose;
}

glm::mat4 Camera::ViewMatrix() const {
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.f), transform().Position()) * glm::mat4_cast(transform().Rotation());
    // The mirror must come after the inverse: a point 5 units ahead has local z 5 and ends at -5.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

float Camera::VerticalFieldOfView(float aspect) const {
    // The negated tests also send NaN to the plain field.
    if (!(_keepWidthAspect > 0.f) || !(aspect > 0.f) || aspect >= _keepWidthAspect) return _fieldOfView;
    // Half-width is tan(half field) * aspect, so holding it fixed scales the tangent, not the
    // angle: 60 degrees meant for aspect 2 becomes about 98.2 at aspect 1.
    const float widened = glm::degrees(2.f * std::atan(TanHalfFov(_fieldOfView) * _keepWidthAspect / aspect));
    return widened < MaxVerticalFieldOfView ? widened : MaxVerticalFieldOfView;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveRH_NO(glm::radians(VerticalFieldOfView(aspect)), aspect, _nearClipPlane, _farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, float viewportWidth, float viewportHeight) const {
    const glm::vec3 local = glm::inverse(transform().Rotation()) * (world - transform().Position());
    // A point in the camera's own plane has no projection; nudge it forward
    // so the result stays finite.
    const float depth = std::abs(local.z) < MinDepth ? MinDepth : local.z;
    const float aspect = Aspect(viewportWidth, viewportHeight);
    const float tanHalf = TanHalfFov(VerticalFieldOfView(aspect));
    const float ndcX = local.x / (depth * tanHalf * aspect);
    const float ndcY = local.y / (depth * tanHalf);
    // Returns the true z, not the nudged depth, so callers can still test its sign.
    return {(ndcX + 1.f) * 0.5f * viewportWidth, (ndcY + 1.f) * 0.5f * viewportHeight, local.z};
}

Camera::Ray Camera::ScreenPointToRay(const glm::vec2& screen, float viewportWidth, float viewportHeight) const {
    const float w = viewportWidth >= 1.f ? viewportWidth : 1.f;
    const float h = viewportHeight >= 1.f ? viewportHeight : 1.f;
    const float tanHalf = TanHalfFov(VerticalFieldOfView(Aspect(w, h)));
    const glm::vec3 local((screen.x / w * 2.f - 1.f) * tanHalf * Aspect(w, h), (screen.y / h * 2.f - 1.f) * tanHalf,
                          1.f);
    const glm::quat rotation = transform().Rotation();
    // With local z at 1, scaling by the near distance lands exactly on the near plane; normalizing
    // first would fall short off-centre.
    return {transform().Position() + rotation * (local * _nearClipPlane), glm::normalize(rotation * local)};
}

void Camera::OnEnable() { RenderRegistry::Of(context()).Add(*this); }

void Camera::OnDisable() { RenderRegistry::Of(context()).Remove(*this); }

}  // namespace engine
