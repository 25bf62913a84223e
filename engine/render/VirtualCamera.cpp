#include "engine/render/VirtualCamera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Context.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

// The rotation whose forward (+z) is `direction` and whose up leans to world
// up; a vertical direction keeps world forward as its up hint.
glm::quat LookRotation(const glm::vec3& direction) {
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up(0.f, 1.f, 0.f);
    if (std::abs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0.f, 0.f, 1.f);
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

}  // namespace

CameraPose VirtualCamera::Pose() const {
    CameraPose pose;
    pose.position = transform().Position();
    pose.rotation = transform().Rotation();
    pose.fieldOfView = _fieldOfView;
    if (GameObject* follow = _follow.Get()) pose.position = follow->transform().Position() + _followOffset;
    if (GameObject* target = _lookAt.Get()) {
        const glm::vec3 toTarget = target->transform().Position() - pose.position;
        if (glm::dot(toTarget, toTarget) > 1e-12f) pose.rotation = LookRotation(toTarget);
    }
    return pose;
}

void VirtualCamera::OnEnable() { RenderRegistry::Of(context()).Add(*this); }

void VirtualCamera::OnDisable() { RenderRegistry::Of(context()).Remove(*this); }

}  // namespace engine
