/*
 * Turns forces, gravity and drag into motion for one body and keeps it above a level floor.
 * Continuous forces wait in pending accelerations while impulses act on the velocities at once;
 * Integrate folds the pending sums in, moves the transform, then measures the shape in its new
 * pose and corrects height and speed. Forces and velocity changes go through WakeUp, because
 * Integrate skips a sleeping body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Context.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// A landing slower than this ends the bouncing: the body stays on the floor.
constexpr float RestSpeed = 0.5f;
// Turning lost on the floor per unit of speed that friction takes, so a
// body that slides to a stop also stops rolling.
constexpr float TurnLossPerSpeed = 2.f;
constexpr float SleepSpeed = 0.05f;
constexpr float SleepTurnSpeed = 0.05f;
constexpr int StepsToSleep = 10;
// Resting bodies touch the floor within this distance.
constexpr float ContactSlop = 1e-4f;

// The factor stops at zero so that strong drag halts a body instead of reversing it: with a step
// of 0.02, drag 5 keeps 0.9 of the speed, while drag 60 would give -0.2 and keeps 0.
glm::vec3 Damped(const glm::vec3& v, float drag, float step) { return v * std::max(0.f, 1.f - drag * step); }
}  // namespace

void Rigidbody::OnEnable() { PhysicsWorld::Of(context()).Register(*this); }

void Rigidbody::OnDisable() {
    // Looked up with Find because Of would make a world just to leave it.
    if (auto* world = context().services().Find<PhysicsWorld>()) world->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    // Infinity is refused too: dividing by it would cancel any finite force.
    if (mass > 0.f && std::isfinite(mass)) _mass = mass;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    _velocity = _angularVelocity = _pendingAcceleration = _pendingAngularAcceleration = glm::vec3(0.f);
    // Integrate skips kinematic bodies and would leave an old floor contact standing.
    _grounded = false;
    WakeUp();
}

void Rigidbody::SetRestitution(float restitution) { _restitution = std::clamp(restitution, 0.f, 1.f); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _velocity = velocity;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    _angularVelocity = velocity;
    WakeUp();
}

// Mass is applied at the call, so a later SetMass does not rescale what is pending. With mass 2, a
// force of 10 adds an acceleration of 5, which a step of 0.02 turns into 0.1 of speed; an impulse
// of 10 adds 5 at once.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: _pendingAcceleration += force / _mass; break;
        case ForceMode::Acceleration: _pendingAcceleration += force; break;
        case ForceMode::Impulse: _velocity += force / _mass; break;
        case ForceMode::VelocityChange: _velocity += force; break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: _pendingAngularAcceleration += torque / _mass; break;
        case ForceMode::Acceleration: _pendingAngularAcceleration += torque; break;
        case ForceMode::Impulse: _angularVelocity += torque / _mass; break;
        case ForceMode::VelocityChange: _angularVelocity += torque; break;
    }
    WakeUp();
}

void Rigidbody::WakeUp() {
    _sleeping = false;
    _stillSteps = 0;
}

Collider* Rigidbody::ShapeCollider() const {
    for (const auto& c : gameObject().Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->InWorld()) return collider;
    return nullptr;
}

bool Rigidbody::Integrate(float step, const Floor& floor) {
    if (_isKinematic || _sleeping) return false;
    Transform& t = transform();

    _velocity += ((_useGravity ? floor.gravity : glm::vec3(0.f)) + _pendingAcceleration) * step;
    _angularVelocity += _pendingAngularAcceleration * step;
    _pendingAcceleration = _pendingAngularAcceleration = glm::vec3(0.f);
    _velocity = Damped(_velocity, _drag, step);
    _angularVelocity = Damped(_angularVelocity, _angularDrag, step);

    // The velocity is updated first, so this step's gravity already counts in this step's move.
    glm::vec3 position = t.Position() + _velocity * step;
    glm::quat rotation = t.Rotation();
    const float turn = glm::length(_angularVelocity);
    if (turn > 1e-9f) rotation = glm::normalize(glm::angleAxis(turn * step, _angularVelocity / turn) * rotation);
    t.SetPositionAndRotation(position, rotation);

    const Collider* shape = ShapeCollider();
    const float lowest = shape ? shape->ComputeWorldShape().LowestY() : position.y;
    const float depth = floor.height - lowest;
    _grounded = std::isfinite(depth) && depth >= -ContactSlop;
    if (_grounded) {
        if (depth > 0.f) {
            position.y += depth;
            t.SetPosition(position);
        }
        const float into = -std::min(_velocity.y, 0.f);
        if (into > 0.f) {
            // A landing at speed 4 with restitution 0.2 gives 0.8 and bounces; one at 2 gives 0.4,
            // under RestSpeed, and stays down. With friction 0.6 the first loses up to 0.6 * (4 +
            // 0.8) = 2.88 of its sideways speed.
            float bounce = into * _restitution;
            if (bounce < RestSpeed) bounce = 0.f;
            _velocity.y = bounce;
            // Coulomb friction: the sideways speed lost is bounded by the
            // friction coefficient times the speed change into the floor.
            const float loss = _friction * (into + bounce);
            const glm::vec2 side(_velocity.x, _velocity.z);
            const float sideSpeed = glm::length(side);
            const glm::vec2 kept = sideSpeed > loss ? side * ((sideSpeed - loss) / sideSpeed) : glm::vec2(0.f);
            _velocity.x = kept.x;
            _velocity.z = kept.y;
            const float turnLoss = loss * TurnLossPerSpeed;
            const float spin = glm::length(_angularVelocity);
            _angularVelocity = spin > turnLoss ? _angularVelocity * ((spin - turnLoss) / spin) : glm::vec3(0.f);
        }
    }

    // Tested after the floor response, which takes out the fall speed gravity adds to a resting
    // body. At 9.81 and a step of 0.02 that is about 0.2, above SleepSpeed, and the body would not
    // fall asleep.
    const bool still = glm::length(_velocity) < SleepSpeed && glm::length(_angularVelocity) < SleepTurnSpeed;
    if (_grounded && still) {
        if (++_stillSteps >= StepsToSleep) {
            _sleeping = true;
            _velocity = _angularVelocity = glm::vec3(0.f);
        }
    } else {
        _stillSteps = 0;
    }
    return true;
}

}  // namespace engine
