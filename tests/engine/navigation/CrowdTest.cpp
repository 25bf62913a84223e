/*
 * Runs groups of agents through fixed frames and checks that their bodies keep at least one
 * contact distance apart while they walk, queue, slide past each other or crowd round one goal.
 * Each test places agents through NavigationTestScene, gives them destinations and then ticks the
 * context, usually measuring the gap after each frame so that a brief overlap is caught too. The
 * later tests check that the outcome is repeatable and that ties between agents are settled by
 * registration order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/engine/navigation/NavigationTestScene.h"

namespace {

using navigation_test::Ground;
using navigation_test::GroundDistance;
using navigation_test::NavigationTestScene;

constexpr float Dt = 1.f / 30.f;
constexpr float Radius = 0.5f;
// Two agents of radius 0.5 touch when their centres are 1.0 apart.
constexpr float Contact = 2.f * Radius;
// Slack for rounding: a gap of 0.999 still passes.
constexpr float Overlap = 1e-3f;

TEST(CrowdTest, TwoAgentsWalkingToOneGoalNeverOverlap) {
    struct Case {
        glm::vec3 a;
        glm::vec3 b;
        bool oneArrives;
        // Frames run before the gap is checked. The pair made on one spot starts at distance 0 and
        // needs them; the first pair starts about 1.04 apart and does not.
        int settleFrames;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0.3f, 0, -11}, true, 0},  // one just behind the other
        {{0, 0, -10}, {0, 0, -10}, true, 10},    // made on the same spot: they drift apart first
        {{-6, 0, 0}, {6, 0, 0}, false, 0},       // from both sides: they meet shoulder to shoulder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.a.x << "," << c.a.z << " and " << c.b.x << "," << c.b.z);
        NavigationTestScene scene;
        auto& a = scene.Agent(c.a, 3.f, Radius);
        auto& b = scene.Agent(c.b, 3.f, Radius);
        a.SetDestination({0, 0, 5});
        b.SetDestination({0, 0, 5});
        scene.Run(c.settleFrames, Dt);
        // 200 frames are about 6.7 s, or 20 units at speed 3, while the longest way here is about
        // 16.
        for (int i = 0; i < 200; ++i) {
            scene.Run(1, Dt);
            ASSERT_GE(GroundDistance(a, b), Contact - Overlap) << "frame " << i;
        }
        EXPECT_EQ(a.Arrived() || b.Arrived(), c.oneArrives);
        EXPECT_NEAR(GroundDistance(a, b), Contact, 1e-2f);
        // Holds for both endings: one agent on the goal and the other touching it gives 0 + 1.0,
        // and two meeting shoulder to shoulder give 0.5 + 0.5.
        EXPECT_LE(a.RemainingDistance() + b.RemainingDistance(), Contact + 1e-2f);
    }
}

TEST(CrowdTest, AgentBehindAStandingOneIsHeldBackAndDoesNotPushIt) {
    NavigationTestScene scene;
    auto& ahead = scene.Agent({0, 0, 0}, 3.f, Radius);
    ahead.SetDestination({0, 0, 5});
    // The agent keeps its destination but stands, so it has to count as an obstacle although it
    // has somewhere to go.
    ahead.SetStopped(true);
    auto& behind = scene.Agent({0, 0, -5}, 3.f, Radius);
    behind.SetDestination({0, 0, 5});
    // 4 s at speed 3 would cover 12 units, more than the 10 to the goal, so only the standing
    // agent can explain the missing arrival.
    scene.Run(120, Dt);
    EXPECT_EQ(Ground(ahead), glm::vec2(0, 0));
    EXPECT_NEAR(Ground(behind).y, -Contact, 1e-3f);
    EXPECT_NEAR(Ground(behind).x, 0.f, 1e-3f);
    EXPECT_FALSE(behind.Arrived());
    // Held at z = -1, it still has about 6 units to go.
    EXPECT_GT(behind.RemainingDistance(), 5.f);
}

TEST(CrowdTest, FasterAgentBehindASlowerOneIsHeldToItsPace) {
    NavigationTestScene scene;
    auto& slow = scene.Agent({0, 0, -10}, 1.f, Radius);
    auto& fast = scene.Agent({0, 0, -13}, 3.f, Radius);
    slow.SetDestination({0, 0, 15});
    fast.SetDestination({0, 0, 15});
    // The gap of 3 has to shrink to 1 while closing at 3 - 1 = 2 units per second; the second half
    // of these 2 s lets the pace settle.
    scene.Run(60, Dt);  // caught up after 1 s
    for (int i = 0; i < 60; ++i) {
        scene.Run(1, Dt);
        ASSERT_GE(GroundDistance(slow, fast), Contact - Overlap);
    }
    EXPECT_NEAR(GroundDistance(slow, fast), Contact, 1e-3f);
    EXPECT_NEAR(glm::length(fast.Velocity()), 1.f, 1e-3f);
    EXPECT_NEAR(Ground(slow).y, -10.f + 4.f, 1e-3f);  // the one ahead walked freely
}

TEST(CrowdTest, AgentSlidesRoundAStandingOneThatIsNotQuiteInItsWay) {
    NavigationTestScene scene;
    auto& standing = scene.Agent({0, 0, 0}, 3.f, Radius);
    // Offset by 0.2, less than the contact distance of 1.0, so the straight way would run through
    // the standing agent.
    auto& walker = scene.Agent({0.2f, 0, -5}, 3.f, Radius);
    walker.SetDestination({0.2f, 0, 5});
    // 5 s allow 15 units of walking for a straight way of 10, which leaves room for the detour.
    for (int i = 0; i < 150; ++i) {
        scene.Run(1, Dt);
        ASSERT_GE(GroundDistance(standing, walker), Contact - Overlap) << "frame " << i;
    }
    EXPECT_TRUE(walker.Arrived());
    EXPECT_EQ(Ground(standing), glm::vec2(0, 0));
}

TEST(CrowdTest, DisabledAgentIsNoObstacle) {
    NavigationTestScene scene;
    auto& off = scene.Agent({0, 0, 0}, 3.f, Radius);
    off.SetEnabled(false);
    auto& walker = scene.Agent({0, 0, -5}, 3.f, Radius);
    // The goal is the disabled agent's own spot. If that agent still counted, the walker would be
    // held 1.0 short and could not arrive.
    walker.SetDestination({0, 0, 0});
    scene.Run(90, Dt);
    EXPECT_TRUE(walker.Arrived());
}

// Places agents evenly on a circle of radius 12 and sends them all to its centre. The pointers
// refer to components owned by the scene's context, so they are good only as long as the Ring.
struct Ring {
    NavigationTestScene scene;
    std::vector<engine::NavigationAgent*> agents;

    explicit Ring(int count) {
        for (int i = 0; i < count; ++i) {
            // Agent 0 stands on the +z axis. With 40 agents neighbours start about 1.88 apart, so
            // there is no overlap to settle first.
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            auto& a = scene.Agent({12.f * std::sin(angle), 0, 12.f * std::cos(angle)}, 3.f, Radius, 0.f);
            a.SetDestination({0, 0, 0});
            agents.push_back(&a);
        }
    }
};

TEST(CrowdTest, CrowdClosingOnOnePointKeepsApart) {
    Ring ring(40);
    // 8 s, twice what an unhindered agent needs for the 12 units, so the packed state is checked
    // as well as the approach.
    for (int frame = 0; frame < 240; ++frame) {
        ring.scene.Run(1, Dt);
        // Starting j at i + 1 visits each pair once: 780 pairs a frame for 40 agents.
        for (size_t i = 0; i < ring.agents.size(); ++i)
            for (size_t j = i + 1; j < ring.agents.size(); ++j)
                ASSERT_GE(GroundDistance(*ring.agents[i], *ring.agents[j]), Contact - 1e-2f)
                    << "frame " << frame << " agents " << i << " and " << j;
    }
    // Packed round the goal rather than spread over the arena.
    for (const auto* a : ring.agents) EXPECT_LT(a->RemainingDistance(), 5.f);
}

TEST(CrowdTest, SameFramesGiveTheSameCrowd) {
    Ring first(25);
    Ring second(25);
    first.scene.Run(200, Dt);
    second.scene.Run(200, Dt);
    // Compared exactly, without tolerance: the two rings live in separate contexts, so a result
    // that hung on memory addresses could differ here.
    for (size_t i = 0; i < first.agents.size(); ++i) EXPECT_EQ(Ground(*first.agents[i]), Ground(*second.agents[i]));
}

}  // namespace

namespace {

// Runs a function once, in the per-frame steps (before the agents move).
class FrameHook : public engine::Component {
public:
    std::function<void()> once;

protected:
    void OnFrame() override {
        if (!once) return;
        // The function is taken out and the field cleared before the call. A moved-from
        // std::function has an unspecified value, so the explicit nullptr is what makes the next
        // frame return early.
        auto run = std::move(once);
        once = nullptr;
        run();
    }
};

// Two agents made on one spot, walking the same way: the one that goes first
// steps straight ahead, the other is pushed to the right of the way. So the
// first step shows which went first: the one registered first, wherever
// re-enabling (here inside a frame step) sent an agent to the back and
// however many others left the list between them.
TEST(CrowdTest, EqualDistancesGoByRegistrationOrder) {
    struct Case {
        const char* name;
        bool reenableFirst;
        bool othersLeave;
        bool firstGoesFirst;
    };
    const Case cases[] = {
        {"as registered", false, false, true},
        {"the first re-enabled", true, false, false},
        {"many others leave", false, true, true},
        {"many others leave and the first is re-enabled", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationTestScene scene;
        auto& hook = scene.context.CreateObject("Hook").AddComponent<FrameHook>();
        std::vector<engine::NavigationAgent*> others;
        // Lines the others up at x = 15, half a unit apart from z = -15 to 4.5, well away from the
        // pair at x = 0.
        auto other = [&] { others.push_back(&scene.Agent({15, 0, -15.f + static_cast<float>(others.size()) * 0.5f})); };
        for (int i = 0; i < 20; ++i) other();
        auto& first = scene.Agent({0, 0, -10}, 3.f, Radius);
        // The second batch sits between the two agents in registration order, so its departure
        // changes the list on both sides of the first one.
        for (int i = 0; i < 20; ++i) other();
        auto& second = scene.Agent({0, 0, -10}, 3.f, Radius);
        first.SetDestination({0, 0, 5});
        second.SetDestination({0, 0, 5});
        hook.once = [&] {
            if (c.othersLeave)
                for (auto* o : others) o->SetEnabled(false);
            if (c.reenableFirst) {
                // Off and on again registers the agent anew, now behind the second one.
                first.SetEnabled(false);
                first.SetEnabled(true);
            }
        };
        // One step of 3 * 0.1 / 3 = 0.1 units, which takes the unhindered agent from z = -10 to
        // -9.9.
        scene.Run(1, 0.1f / 3.f);
        const auto& straight = c.firstGoesFirst ? first : second;
        const auto& pushed = c.firstGoesFirst ? second : first;
        EXPECT_EQ(Ground(straight).x, 0.f);
        EXPECT_NEAR(Ground(straight).y, -9.9f, 1e-4f);
        // Both walk towards +z, so the right of the way is +x.
        EXPECT_GT(Ground(pushed).x, 0.01f);
    }
}

}  // namespace
