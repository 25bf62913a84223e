/*
 * Checks how a single agent walks: where it stops, how it turns, and how it reacts when its speed,
 * stopped flag, enabled state, path or the time scale changes under way. The tests set up a
 * NavigationTestScene, give the agent a destination, tick a known number of frames and compare its
 * position with speed times frame time. Setters are called between ticks, so an effect is expected
 * in the very next frame. The last tests use small or L-shaped areas to show how the boundary
 * limits destinations and movement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/navigation/NavigationTestScene.h"

namespace {

using navigation_test::Ground;
using navigation_test::NavigationTestScene;

// Heading in degrees from -180 to 180: 0 faces +z and 90 faces +x, hence x before z in atan2.
float YawDegrees(const engine::NavigationAgent& agent) {
    const glm::vec3 f = agent.transform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(NavigationAgentTest, ArrivesExactlyAtItsStoppingDistanceWithoutOvershooting) {
    struct Case {
        float speed;
        float stoppingDistance;
        float dt;
        float distance;
        int frames;  // ceil((distance - stoppingDistance) / (speed * dt))
    };
    // First row: 10.05 / (2 / 60) = 301.5, so 302 frames. None of the rows divides evenly, so
    // float rounding cannot shift a count by one.
    const Case cases[] = {
        {2.f, 0.f, 1.f / 60.f, 10.05f, 302},
        {3.5f, 1.5f, 1.f / 30.f, 10.f, 73},
        {5.f, 2.f, 0.1f, 7.2f, 11},
        {1.f, 0.5f, 0.25f, 3.1f, 11},
        {8.f, 0.3f, 0.5f, 2.f, 1},  // one long frame would carry it past the goal
    };
    // An oblique direction, so that both ground axes take part in each step.
    const glm::vec3 heading = glm::normalize(glm::vec3(0.6f, 0.f, -0.8f));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " stop " << c.stoppingDistance << " dt " << c.dt);
        NavigationTestScene scene;
        const glm::vec3 start(1.f, 1.25f, 2.f);
        auto& agent = scene.Agent(start, c.speed, 0.f, c.stoppingDistance);
        const glm::vec3 goal = start + heading * c.distance;
        agent.SetDestination(goal);
        EXPECT_NEAR(agent.RemainingDistance(), c.distance, 1e-4f);

        // Runs all frames but the last; in the one-frame case this runs none.
        scene.Run(c.frames - 1, c.dt);
        EXPECT_FALSE(agent.Arrived());
        EXPECT_GT(agent.RemainingDistance(), c.stoppingDistance + 1e-3f);
        // With a single frame no step has been taken yet, so there is no walking velocity to
        // check.
        if (c.frames > 1) {
            EXPECT_NEAR(glm::length(agent.Velocity()), c.speed, 1e-3f);
        }

        // The last step is cut short. In the third row 2.2 units remain after 10 frames, so this
        // one moves 0.2 rather than 0.5 and ends at the stopping distance of 2.
        scene.Run(1, c.dt);
        EXPECT_TRUE(agent.Arrived());
        EXPECT_NEAR(agent.RemainingDistance(), c.stoppingDistance, 1e-3f);
        // Measures the distance from positions, independently of what the agent itself reports.
        EXPECT_NEAR(glm::length(Ground(agent) - glm::vec2(goal.x, goal.z)), c.stoppingDistance, 1e-3f);
        EXPECT_FLOAT_EQ(agent.transform().Position().y, start.y);

        const glm::vec2 stood = Ground(agent);
        // Further frames must not creep: the position is compared exactly.
        scene.Run(5, c.dt);
        EXPECT_EQ(Ground(agent), stood);
        EXPECT_EQ(agent.Velocity(), glm::vec3(0.f));
    }
}

TEST(NavigationAgentTest, TurnsTowardsItsMotionAtItsAngularSpeedTheShortWayRound) {
    struct Case {
        glm::vec3 destination;
        float firstFrameYaw;
        float finalYaw;
    };
    const Case cases[] = {
        {{20, 0, 0}, 9.f, 90.f},
        {{-20, 0, 0}, -9.f, -90.f},
        {{0, 0, 20}, 0.f, 0.f},
        {{-20, 0, -20}, -9.f, -135.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "towards " << c.destination.x << "," << c.destination.z);
        NavigationTestScene scene(50.f);
        // At speed 0.5 the agent covers about 1.5 units in the 31 frames, so it is still walking,
        // and still has a motion to turn to, at the end.
        auto& agent = scene.Agent({0, 0, 0}, 0.5f);
        agent.SetAngularSpeed(90.f);
        agent.SetDestination(c.destination);
        scene.Run(1, 0.1f);
        // 90 degrees per second for 0.1 s gives 9. Only this check shows the direction of the
        // turn: for the last case a long way round through 225 degrees would end at the same final
        // yaw of -135.
        EXPECT_NEAR(YawDegrees(agent), c.firstFrameYaw, 1e-2f);
        scene.Run(30, 0.1f);
        EXPECT_NEAR(YawDegrees(agent), c.finalYaw, 1e-2f);
    }
}

TEST(NavigationAgentTest, StandingAgentKeepsItsHeading) {
    NavigationTestScene scene;
    auto& agent = scene.Agent({0, 0, 0});
    agent.transform().SetEulerAngles({0, 30, 0});
    // The destination is the agent's own spot, so there is no motion to take a heading from.
    agent.SetDestination({0, 0, 0});
    scene.Run(10, 0.1f);
    EXPECT_NEAR(YawDegrees(agent), 30.f, 1e-3f);
}

TEST(NavigationAgentTest, StoppedFlagHaltsAtOnceAndClearingItWalksOn) {
    NavigationTestScene scene;
    auto& agent = scene.Agent({0, 0, 0}, 2.f);
    agent.SetDestination({0, 0, 10});
    scene.Run(10, 0.1f);
    const glm::vec2 before = Ground(agent);

    agent.SetStopped(true);
    scene.Run(1, 0.1f);
    EXPECT_EQ(Ground(agent), before);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.f));
    // Stopping keeps the path, which is why clearing the flag is enough to walk on without a new
    // destination.
    EXPECT_TRUE(agent.HasPath());

    agent.SetStopped(false);
    scene.Run(1, 0.1f);
    EXPECT_NEAR(Ground(agent).y - before.y, 0.2f, 1e-4f);
    // 2.2 of the 10 units are done; the other 7.8 take 39 frames of 0.2.
    scene.Run(40, 0.1f);
    EXPECT_TRUE(agent.Arrived());
}

TEST(NavigationAgentTest, SpeedChangeTakesEffectOnTheNextStep) {
    NavigationTestScene scene;
    auto& agent = scene.Agent({0, 0, -15}, 3.5f);
    agent.SetDestination({0, 0, 15});
    scene.Run(3, 0.1f);
    // The steps are 0.28, 0.224, 0.35 and 0 units: each new speed applies in full, with no ramp.
    // The goal is 30 units from the start, so arrival never shortens a step.
    for (const float speed : {3.5f / 1.25f, 3.5f / 1.5625f, 3.5f, 0.f}) {
        agent.SetSpeed(speed);
        const float before = Ground(agent).y;
        scene.Run(1, 0.1f);
        EXPECT_NEAR(Ground(agent).y - before, speed * 0.1f, 1e-4f) << "speed " << speed;
    }
}

TEST(NavigationAgentTest, TimeScaleZeroFreezesAgents) {
    NavigationTestScene scene;
    auto& agent = scene.Agent({0, 0, 0}, 2.f);
    agent.SetDestination({10, 0, 0});
    scene.Run(2, 0.1f);
    const glm::vec2 position = Ground(agent);
    const float yaw = YawDegrees(agent);

    // The context is still ticked with 0.1, but the scaled time that moves the agent is zero.
    scene.context.time().SetTimeScale(0.f);
    scene.Run(20, 0.1f);
    EXPECT_EQ(Ground(agent), position);
    EXPECT_EQ(YawDegrees(agent), yaw);

    scene.context.time().SetTimeScale(0.5f);
    scene.Run(1, 0.1f);
    // 2 units per second * 0.1 s * 0.5 = 0.1.
    EXPECT_NEAR(Ground(agent).x - position.x, 0.1f, 1e-4f);
}

TEST(NavigationAgentTest, DisabledAgentStandsAndWalksOnWhenEnabledAgain) {
    NavigationTestScene scene;
    auto& agent = scene.Agent({0, 0, 0}, 2.f);
    agent.SetDestination({10, 0, 0});
    scene.Run(1, 0.1f);
    agent.SetEnabled(false);
    scene.Run(10, 0.1f);
    // Only the single step from before the disabling counts; the ten frames after it add nothing.
    EXPECT_NEAR(Ground(agent).x, 0.2f, 1e-4f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.f));

    agent.SetEnabled(true);
    // The destination survived being disabled, so the walk resumes from 0.2 without another
    // SetDestination.
    scene.Run(1, 0.1f);
    EXPECT_NEAR(Ground(agent).x, 0.4f, 1e-4f);
}

TEST(NavigationAgentTest, DestinationOffTheAreaIsClampedAndTheAgentStopsAtTheEdge) {
    NavigationTestScene scene(5.f);
    auto& agent = scene.Agent({0, 0, 0}, 4.f);
    agent.SetDestination({12, 3, 2});
    // Read before any tick: clamping happens when the destination is set. On the square reaching
    // to 5, the nearest point to (12, 2) is (5, 2).
    EXPECT_NEAR(agent.Destination().x, 5.f, 1e-5f);
    EXPECT_NEAR(agent.Destination().z, 2.f, 1e-5f);
    // About 5.4 units at 0.4 a frame take 14 frames; the rest show that the agent stays at the
    // edge.
    scene.Run(40, 0.1f);
    EXPECT_TRUE(agent.Arrived());
    EXPECT_NEAR(Ground(agent).x, 5.f, 1e-4f);
    EXPECT_NEAR(Ground(agent).y, 2.f, 1e-4f);
}

TEST(NavigationAgentTest, AgentOffTheAreaIsBroughtOntoIt) {
    NavigationTestScene scene(5.f);
    auto& agent = scene.Agent({9, 0, 1}, 1.f);
    // A step at speed 1 would be only 0.1 units, yet the agent moves 4. It is placed on the
    // nearest point of the area rather than walked there, and needs no destination for it.
    scene.Run(1, 0.1f);
    EXPECT_NEAR(Ground(agent).x, 5.f, 1e-4f);
    EXPECT_NEAR(Ground(agent).y, 1.f, 1e-4f);
}

TEST(NavigationAgentTest, StraightWayAcrossANotchSlidesAlongItsEdgeAndGetsThere) {
    NavigationTestScene scene;
    // An L; the straight way to the goal cuts across the missing quarter.
    scene.area.SetBoundary({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
    auto& agent = scene.Agent({3.5f, 0, 1}, 1.f);
    // The straight way follows x + z = 4.5, so it leaves the area at (2.5, 2) and would come back
    // in at (2, 2.5).
    agent.SetDestination({1, 0, 3.5f});
    bool touchedNotchEdge = false;
    for (int i = 0; i < 100; ++i) {
        scene.Run(1, 0.05f);
        ASSERT_TRUE(scene.area.Area().Contains(Ground(agent))) << "frame " << i;
        // On the notch's edge z = 2 and still right of its corner at x = 2, which is where the
        // slide takes place.
        if (std::abs(Ground(agent).y - 2.f) < 1e-4f && Ground(agent).x > 2.f) touchedNotchEdge = true;
    }
    EXPECT_TRUE(touchedNotchEdge);
    EXPECT_TRUE(agent.Arrived());
}

TEST(NavigationAgentTest, ResetPathStandsTheAgent) {
    NavigationTestScene scene;
    auto& agent = scene.Agent({0, 0, 0}, 2.f);
    agent.SetDestination({10, 0, 0});
    scene.Run(1, 0.1f);
    agent.ResetPath();
    scene.Run(5, 0.1f);
    EXPECT_NEAR(Ground(agent).x, 0.2f, 1e-4f);
    EXPECT_FALSE(agent.HasPath());
    // With no path the remaining distance reads 0 although the agent has not arrived, so a zero
    // distance alone does not mean arrival.
    EXPECT_FALSE(agent.Arrived());
    EXPECT_EQ(agent.RemainingDistance(), 0.f);
}

}  // namespace
