/*
 * Shared set-up for the navigation tests: it builds a context with a square area, adds agents with
 * chosen speed, radius and stopping distance, and advances them by ticking. Positions are then
 * read back flattened to the ground plane.
 */
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationArea.h"

namespace navigation_test {

// A context with a square walkable area and helpers to place agents.
struct NavigationTestScene {
    engine::Context context;
    // Initialised from context, so it must stay declared after it: members are initialised in
    // declaration order.
    engine::NavigationArea& area = context.CreateObject("Ground").AddComponent<engine::NavigationArea>();

    explicit NavigationTestScene(float halfSize = 20.f) {
        area.SetBoundary({{-halfSize, -halfSize}, {halfSize, -halfSize}, {halfSize, halfSize}, {-halfSize, halfSize}});
    }

    engine::NavigationAgent& Agent(glm::vec3 position, float speed = 2.f, float radius = 0.f,
                                   float stoppingDistance = 0.f) {
        auto& object = context.CreateObject("Agent" + std::to_string(++_made));
        // The position is set before the agent component is added, so the component starts out at
        // its place.
        object.transform().SetPosition(position);
        auto& agent = object.AddComponent<engine::NavigationAgent>();
        agent.SetSpeed(speed);
        agent.SetRadius(radius);
        agent.SetStoppingDistance(stoppingDistance);
        return agent;
    }

    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) context.Tick(dt);
    }

private:
    int _made = 0;
};

// The result's y holds the world z; height is dropped.
inline glm::vec2 Ground(const engine::NavigationAgent& agent) {
    const glm::vec3 p = agent.transform().Position();
    return {p.x, p.z};
}

// Measured between centres, so agents touch when it equals the sum of their radii.
inline float GroundDistance(const engine::NavigationAgent& a, const engine::NavigationAgent& b) {
    return glm::length(Ground(a) - Ground(b));
}

}  // namespace navigation_test
