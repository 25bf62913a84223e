#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Collider;

// How AddForce and AddTorque change a body's motion.
enum class ForceMode {
    Force,           // continuous, over the next physics step, scaled by 1 / mass
    Acceleration,    // continuous, over the next physics step, mass ignored
    Impulse,         // at once: velocity change = impulse / mass
    VelocityChange,  // at once, mass ignored
};

// A body moved by the physics steps of the context's PhysicsWorld while it is
// enabled and not kinematic: gravity, drag, impulses, and contact with the
// world's floor (bounce, friction, rest). Bodies do not collide with each
// other or with colliders; the floor is their only contact. A body's extent
// for the floor is the first enabled collider on its own object (its
// position alone when there is none). Kinematic bodies are moved only by
// their transform and ignore forces.
class Rigidbody : public Component {
public:
    float Mass() const { return _mass; }
    // Values of 0 or less (or not a number) are refused and leave the mass as it is.
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    // A body made kinematic loses its velocity; one made dynamic starts at rest.
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }
    // Fraction of velocity lost per second, in the air and on the floor.
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag > 0.f ? drag : 0.f; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag > 0.f ? drag : 0.f; }
    // Floor contact: Coulomb friction coefficient and the share of the speed
    // into the floor that a landing gives back.
    float Friction() const { return _friction; }
    void SetFriction(float friction) { _friction = friction > 0.f ? friction : 0.f; }
    float Restitution() const { return _restitution; }
    void SetRestitution(float restitution);

    const glm::vec3& Velocity() const { return _velocity; }
    void SetVelocity(const glm::vec3& velocity);
    // World space, radians per second.
    const glm::vec3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const glm::vec3& velocity);

    // Ignored by kinematic bodies. Turning has a unit inertia per unit of mass.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // A body that has lain still on the floor for a moment sleeps: it stops
    // being integrated until a force, a velocity or a change of kind wakes it.
    bool IsSleeping() const { return _sleeping; }
    void WakeUp();
    // True when the last physics step found the body on the floor.
    bool Grounded() const { return _grounded; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    struct Floor {
        float height;
        glm::vec3 gravity;
    };
    // True when the body moved.
    bool Integrate(float step, const Floor& floor);
    Collider* ShapeCollider() const;

    // Designer-set.
    float _mass = 1.f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    float _friction = 0.6f;
    float _restitution = 0.2f;
    // Run-time state.
    glm::vec3 _velocity{0.f};
    glm::vec3 _angularVelocity{0.f};
    glm::vec3 _pendingAcceleration{0.f};
    glm::vec3 _pendingAngularAcceleration{0.f};
    bool _sleeping = false;
    bool _grounded = false;
    int _stillSteps = 0;
    int _slot = -1;
};

}  // namespace engine
