/*
 * Turns parent-relative poses into world poses and back. World values are not stored: the world
 * getters walk up the parent chain on every call, so their cost grows with the depth of the
 * hierarchy. World setters take the value into the parent's space, keep it as a local one and take
 * a change stamp through Touch or TouchTurn, which readers of the stamps depend on. SetParent
 * keeps both sides of the parent-child link in step and restores the world pose from values read
 * before the link changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 725 gives 5.
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) d += 360.f;
    // Snap values a rounding step below 360 to 0, so 359.99997 reads as 0.
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor turns first, so z, then x, then y; QuatToEuler takes the angles out in
    // the matching order.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.f), _localScale);
    // A child at (1, 0, 0) under an unturned root at (0, 0, 5) with scale 2 lands at (2, 0, 5).
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
    return _parent ? glm::vec3(_parent->LocalToWorldMatrix() * glm::vec4(_localPosition, 1.f)) : _localPosition;
}

glm::quat Transform::Rotation() const {
    // Normalized at each level, so rounding does not build up along a deep chain.
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

glm::vec3 Transform::LossyScale() const {
    // Multiplied axis by axis without regard to rotation, so under an unevenly scaled parent the
    // real stretch of a turned child can differ.
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
    // An unturned parent at the origin with scale 2 turns world x 10 into local x 5.
    _localPosition = _parent ? glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(world, 1.f)) : world;
    Touch();
}

void Transform::SetRotation(const glm::quat& world) {
    // The inverse cancels the parent factor that Rotation() puts on the left.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * world : world);
    TouchTurn();
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - Position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 u = up;
    // An up nearly parallel to f leaves the roll undefined, so another axis stands in: y normally,
    // z when f itself is steep, as when looking straight up.
    if (std::abs(glm::dot(glm::normalize(u), f)) > 0.9999f) u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(f, u));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    // A delta on the right turns about the object's own axes, one on the left about the world's.
    if (space == Space::Self) SetLocalRotation(_localRotation * delta);
    else SetRotation(delta * Rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    if (glm::dot(axis, axis) < 1e-12f) return;
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) SetLocalRotation(_localRotation * delta);
    else SetRotation(delta * Rotation());
}

void Transform::Translate(const glm::vec3& offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    // A w of 0 drops the translation.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 0.f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 0.f));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as its own child; SetParent relies on that
    // to refuse itself as parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachChild(Transform* child) {
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // A freed parent would leave this object pointing into it.
    if (parent && !parent->gameObject().LifeTokenPtr()->alive) return;
    // Activity and world pose both derive from the parent chain, so they are read before the link
    // changes.
    const bool wasActive = _owner.ActiveInHierarchy();
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (_parent) _parent->DetachChild(this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    // Needed even when the pose is not kept: the same local values mean another world pose under a
    // new parent.
    TouchTurn();
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.f);
        // World scale 6 under parent scale 2 gives 3; a parent axis of 0 gives 0 instead of a
        // division by zero.
        _localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.f,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0.f,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0.f);
    }
    // Comes last, so whatever reacts to the change finds the new parent and the final pose.
    _owner.OnHierarchyActivityChanged(wasActive);
}

}  // namespace engine
