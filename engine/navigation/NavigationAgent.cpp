/*
 * Ties an agent to the navigation world while it is enabled, and keeps its path flag, destination
 * and remaining distance in step so that Arrived can answer from stored values.
 */
#include "engine/navigation/NavigationAgent.h"

#include "engine/core/Context.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {
// Halting lands on the stopping distance up to rounding.
constexpr float ArrivalTolerance = 1e-4f;
}  // namespace

void NavigationAgent::OnEnable() { NavigationWorld::In(context()).Register(*this); }

void NavigationAgent::OnDisable() {
    _velocity = glm::vec3(0.f);
    // Find, unlike In, makes no new world when there is none to leave.
    if (auto* world = context().services().Find<NavigationWorld>()) world->Unregister(*this);
}

void NavigationAgent::SetDestination(const glm::vec3& destination) {
    glm::vec3 d = destination;
    // Without a world the point is kept as given.
    if (auto* world = context().services().Find<NavigationWorld>()) {
        const glm::vec2 onArea = world->ClampToArea({d.x, d.z});
        d.x = onArea.x;
        d.z = onArea.y;
    }
    _destination = d;
    _hasPath = true;
    // Measured now, so Arrived does not judge the new destination by the old distance until the
    // next step.
    UpdateRemainingDistance();
}

void NavigationAgent::ResetPath() {
    _hasPath = false;
    _remainingDistance = 0.f;
}

bool NavigationAgent::Arrived() const { return _hasPath && _remainingDistance <= _stoppingDistance + ArrivalTolerance; }

void NavigationAgent::UpdateRemainingDistance() {
    if (!_hasPath) {
        _remainingDistance = 0.f;
        return;
    }
    const glm::vec3 p = transform().Position();
    _remainingDistance = glm::length(glm::vec2(_destination.x - p.x, _destination.z - p.z));
}

}  // namespace engine
