#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent.
// Axes: x right, y up, z forward; a positive turn about y turns forward
// towards right. Euler angles are degrees, applied z, then x, then y.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    // Local pose.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = glm::normalize(q);
        TouchTurn();
    }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        TouchTurn();
    }
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;

    // Turns so that forward points at `target`, with `up` as the up hint.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    // In self space the offset is turned by the rotation, without scale.
    void Translate(const glm::vec3& offset, Space space = Space::Self);

    // Points go through the whole matrix; directions through the rotation
    // only; vectors through rotation and scale.
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;

    // Hierarchy. Re-parenting keeps the world pose unless told otherwise; it
    // runs the lifecycle steps of a change of activity (an inactive parent).
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    // Change tracking. Every change of the local pose or of the parent takes
    // a fresh stamp from one clock that only counts up, so a reader that
    // remembers ChangeClock() can later tell what moved since with one
    // comparison, without any flag to clear.
    static uint64_t ChangeClock() { return s_changeClock; }
    uint64_t ChangeStamp() const { return _changeStamp; }
    // The latest stamp of this transform and its parents: the world pose has
    // not changed since a clock reading that this does not exceed.
    uint64_t WorldChangeStamp() const { return Latest(&Transform::_changeStamp); }
    // The same for turns, scales and parents only: while it stays at or below
    // a reading, the world pose has at most been moved, not turned or scaled.
    uint64_t WorldTurnStamp() const { return Latest(&Transform::_turnStamp); }

private:
    friend class GameObject;
    friend class Context;
    void DetachChild(Transform* child);
    void Touch() { _changeStamp = ++s_changeClock; }
    void TouchTurn() { _changeStamp = _turnStamp = ++s_changeClock; }
    uint64_t Latest(uint64_t Transform::*stamp) const {
        uint64_t latest = this->*stamp;
        for (const Transform* t = _parent; t; t = t->_parent) latest = latest > t->*stamp ? latest : t->*stamp;
        return latest;
    }

    // One clock for the whole program: stamps are only ever compared with
    // readings of it, and everything runs on one thread.
    static inline uint64_t s_changeClock = 0;

    GameObject& _owner;
    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _changeStamp = 0;
    uint64_t _turnStamp = 0;
};

// Euler angles (degrees, z then x then y) to a rotation and back; angles come
// back in [0, 360).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
