#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavigationWorld;

// Walks its object over the walkable area towards a destination, on the x/z
// plane (its height stays as it is). Movement is done by the context's
// NavigationWorld after the frame's per-frame steps, all agents together, so
// that agents keep apart: see NavigationWorld for the crowd rule. A disabled
// agent does not move and is no obstacle.
class NavigationAgent : public Component {
public:
    // Designer-set.
    float Speed() const { return _speed; }
    // Takes effect at once: the agent has no acceleration.
    void SetSpeed(float speed) { _speed = speed > 0.f ? speed : 0.f; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance > 0.f ? distance : 0.f; }
    // Degrees per second of turning towards the direction of motion.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond > 0.f ? degreesPerSecond : 0.f; }
    // Radius of the circle that other agents keep out of.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius > 0.f ? radius : 0.f; }

    // Sets where to walk; a point off the walkable area is replaced by the
    // nearest point on it. Does not touch the stopped flag.
    void SetDestination(const glm::vec3& destination);
    // Forgets the destination: the agent stands.
    void ResetPath();
    glm::vec3 Destination() const { return _destination; }
    bool HasPath() const { return _hasPath; }

    // A stopped agent halts at once and keeps its destination; clearing the
    // flag walks on towards it.
    bool IsStopped() const { return _isStopped; }
    void SetStopped(bool stopped) { _isStopped = stopped; }

    // Straight-line distance on the ground to the destination (0 without one).
    float RemainingDistance() const { return _remainingDistance; }
    // True once the agent stands within its stopping distance of its destination.
    bool Arrived() const;
    // The motion of the last step (world units per second, y = 0).
    glm::vec3 Velocity() const { return _velocity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    void UpdateRemainingDistance();

    // Designer-set.
    float _speed = 3.5f;
    float _angularSpeed = 120.f;
    float _stoppingDistance = 0.f;
    float _radius = 0.5f;

    // Run-time state.
    glm::vec3 _destination{0.f};
    bool _hasPath = false;
    bool _isStopped = false;
    float _remainingDistance = 0.f;
    glm::vec3 _velocity{0.f};
    int _registrySlot = -1;
};

}  // namespace engine
