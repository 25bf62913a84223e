/*
 * Exercises rigid body motion by building objects in an engine context, setting them up, ticking
 * that context in fixed steps and then reading back position, velocity and sleep state. Nothing
 * moves until the context is ticked, so the order of setup, ticks and checks is part of each test.
 * Most tests share the fixture's context, while the landing test makes one per case. Expected
 * values come from simple mechanics, with tolerances wide enough for stepwise integration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Rigidbody;

constexpr float Step = 0.02f;

// The member order matters: world is initialised from context, so context has to be declared
// first.
struct RigidbodyTest : ::testing::Test {
    engine::Context context;
    PhysicsWorld& world = PhysicsWorld::Of(context);

    // The body gets no collider and keeps gravity on, so a test that needs a shape or a weightless
    // flight has to ask for it. The reference stays usable while the context keeps the object.
    Rigidbody& Body(const glm::vec3& position, float mass = 1.f) {
        GameObject& o = context.CreateObject("Body");
        o.transform().SetPosition(position);
        auto& body = o.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }
    void Run(float seconds) {
        // Rounding keeps the step count right when the division lands just below a whole number.
        // Step * 3 divided by Step could come out as 2.9999998, which a plain cast would cut to 2
        // steps.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / Step)); i < n; ++i) context.Tick(Step);
    }
};

TEST_F(RigidbodyTest, ImpulsesChangeVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        ForceMode mode;
        bool kinematic;
        glm::vec3 expected;
    };
    const glm::vec3 push(0, 10, -10);
    // An impulse is divided by mass, so 10 on mass 4 gives 2.5 and on mass 0.5 gives 20.
    // VelocityChange ignores mass and gives 10 even for mass 4. A kinematic body takes no velocity
    // from an impulse.
    const Case cases[] = {
        {1, ForceMode::Impulse, false, {0, 10, -10}},
        {4, ForceMode::Impulse, false, {0, 2.5f, -2.5f}},
        {0.5f, ForceMode::Impulse, false, {0, 20, -20}},
        {4, ForceMode::VelocityChange, false, {0, 10, -10}},
        // Continuous forces act over the next step only.
        {4, ForceMode::Force, false, {0, 0, 0}},
        {4, ForceMode::Impulse, true, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " mode " << static_cast<int>(c.mode));
        auto& body = Body({0, 10, 0}, c.mass);
        body.SetIsKinematic(c.kinematic);
        // Velocity is read with no tick in between, so impulse modes must act inside AddForce
        // itself, while Force must still show zero here.
        body.AddForce(push, c.mode);
        EXPECT_FLOAT_EQ(body.Velocity().y, c.expected.y);
        EXPECT_FLOAT_EQ(body.Velocity().z, c.expected.z);
    }
}

TEST_F(RigidbodyTest, ContinuousForceActsOverOneStep) {
    auto& heavy = Body({0, 10, 0}, 4);
    auto& light = Body({5, 10, 0}, 1);
    for (auto* b : {&heavy, &light}) {
        b->SetUseGravity(false);
        b->AddForce({0, 0, 100}, ForceMode::Force);
    }
    // The two modes add up within one step. With mass 1 each contributes 100 * 0.02 = 2, so the
    // light body ends at 4.
    light.AddForce({0, 0, 100}, ForceMode::Acceleration);
    // Three steps are run although the force should count in one. The heavy body must end at 100 /
    // 4 * 0.02 = 0.5; a force that was kept between steps would give 1.5.
    Run(Step * 3);
    EXPECT_NEAR(heavy.Velocity().z, 100.f / 4 * Step, 1e-5f);
    EXPECT_NEAR(light.Velocity().z, 2 * 100.f * Step, 1e-5f);
}

TEST_F(RigidbodyTest, FreedBodiesFallBounceALittleAndComeToRestOnTheFloor) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> shape;
        float floor;
        float restHeight;  // of the object's position
    };
    // The rest height is the floor plus the distance from the object's position down to its lowest
    // point: half of 0.4 for the box, and the radius for the sphere and for the capsule lying
    // along X. Without a collider the position itself lands on the floor, here at 1.5.
    const Case cases[] = {
        {"box", [](GameObject& o) { o.AddComponent<engine::BoxCollider>().SetSize({1, 0.4f, 1}); }, 0, 0.2f},
        {"sphere", [](GameObject& o) { o.AddComponent<engine::SphereCollider>().SetRadius(0.3f); }, 0, 0.3f},
        {"lying capsule",
         [](GameObject& o) {
             auto& c = o.AddComponent<engine::CapsuleCollider>();
             c.SetAxis(engine::CapsuleAxis::X);
             c.SetRadius(0.25f);
         },
         0, 0.25f},
        {"no collider, raised floor", [](GameObject&) {}, 1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A context per case keeps one case's floor height and bodies out of the next.
        engine::Context local;
        PhysicsWorld::Of(local).SetFloorHeight(c.floor);
        GameObject& o = local.CreateObject(c.name);
        o.transform().SetPosition({1, 4, 2});
        c.shape(o);
        auto& body = o.AddComponent<Rigidbody>();
        // Held still for one tick first, which shows that gravity leaves a kinematic body alone
        // and that freeing it later is enough to start the fall.
        body.SetIsKinematic(true);
        local.Tick(Step);
        EXPECT_EQ(o.transform().Position(), glm::vec3(1, 4, 2));

        body.SetIsKinematic(false);
        // The start values lie outside the expected results, above the drop height of 4 and below
        // every rest height, so the first real samples replace them.
        float lowest = 10.f;
        float highestAfterLanding = 0.f;
        bool landed = false;
        // 150 steps are 3 seconds. The fall of at most about 3.8 takes some 0.9 seconds, which
        // leaves around 2 for bouncing and falling asleep.
        for (int i = 0; i < 150; ++i) {
            local.Tick(Step);
            const float y = o.transform().Position().y;
            // Landing is latched because a bouncing body leaves the ground again, and the height
            // of that bounce is what has to be measured.
            if (body.Grounded()) landed = true;
            if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
            lowest = std::min(lowest, y);
        }
        EXPECT_GT(highestAfterLanding, c.restHeight + 0.01f);  // it bounced
        EXPECT_LT(highestAfterLanding, c.restHeight + 1.f);
        EXPECT_GT(lowest, c.restHeight - 0.01f);  // never sank through
        EXPECT_TRUE(body.IsSleeping());
        EXPECT_EQ(body.Velocity(), glm::vec3(0));
        const glm::vec3 rest = o.transform().Position();
        EXPECT_NEAR(rest.y, c.restHeight, 1e-3f);
        EXPECT_FLOAT_EQ(rest.x, 1);
        // The comparison after these extra steps is exact, so a sleeping body must not be moved by
        // even a rounding error.
        for (int i = 0; i < 20; ++i) local.Tick(Step);
        EXPECT_EQ(o.transform().Position(), rest);  // no jitter
    }
}

TEST_F(RigidbodyTest, SlidingBodySlowsByFrictionToAStop) {
    // The default box reaches 0.5 below its centre, so the body starts in contact with the floor
    // and friction acts from the beginning.
    auto& body = Body({0, 0.5f, 0});
    body.gameObject().AddComponent<engine::BoxCollider>();
    body.SetFriction(0.5f);
    body.SetVelocity({4, 0, 0});
    // Friction of 0.5 slows the body by about 4.9 per second, so a speed of 4 is gone after
    // roughly 0.8 seconds and 1.63 units. The remaining time lets it fall asleep.
    Run(3);
    EXPECT_TRUE(body.IsSleeping());
    // Coulomb friction: v^2 / (2 mu g).
    EXPECT_NEAR(body.transform().Position().x, 16.f / (2 * 0.5f * 9.81f), 0.15f);
    EXPECT_NEAR(body.transform().Position().y, 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayWhereTheyArePut) {
    auto& body = Body({0, 3, 0});
    body.SetIsKinematic(true);
    body.SetVelocity({5, 0, 0});
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    Run(0.5f);
    EXPECT_EQ(body.transform().Position(), glm::vec3(0, 3, 0));
    // Freed and pushed in one go, as a knocked-over piece is.
    body.SetIsKinematic(false);
    // An impulse of 10 on mass 1 gives a speed of 10, so one step lifts the body by about 0.2 less
    // a tiny gravity share. Passing 3.1 shows that the push counts in the very first step after
    // the switch.
    body.AddForce({0, 10, 0}, ForceMode::Impulse);
    Run(Step);
    EXPECT_GT(body.transform().Position().y, 3.1f);
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenPushed) {
    auto& body = Body({0, 0.5f, 0});
    body.gameObject().AddComponent<engine::SphereCollider>();
    Run(1);
    // Asserted rather than expected, since the wake-up check below means nothing if the body was
    // still awake.
    ASSERT_TRUE(body.IsSleeping());
    body.AddForce({0, 0, 2}, ForceMode::VelocityChange);
    EXPECT_FALSE(body.IsSleeping());
    // Two steps at speed 2 cover 0.08; the limit of 0.05 leaves room for friction.
    Run(Step * 2);
    EXPECT_GT(body.transform().Position().z, 0.05f);
}

TEST_F(RigidbodyTest, NothingMovesWhileTimeStandsStillOrTheBodyIsOff) {
    auto& paused = Body({0, 5, 0});
    auto& off = Body({3, 5, 0});
    // Switched off before any tick, so this body must keep its exact start position and drop out
    // of BodyCount.
    off.SetEnabled(false);
    Run(0.2f);
    const glm::vec3 position = paused.transform().Position();
    const glm::vec3 velocity = paused.Velocity();
    // After 0.2 seconds of falling the speed is about -1.96. This proves the body was really
    // moving before time is stopped.
    EXPECT_LT(velocity.y, -1.f);
    context.time().SetTimeScale(0.f);
    Run(1);
    EXPECT_EQ(paused.transform().Position(), position);
    EXPECT_EQ(paused.Velocity(), velocity);
    EXPECT_EQ(off.transform().Position(), glm::vec3(3, 5, 0));
    EXPECT_EQ(world.BodyCount(), 1u);
}

TEST_F(RigidbodyTest, DragAndGravitySwitchShapeTheFlight) {
    auto& floating = Body({0, 5, 0});
    floating.SetUseGravity(false);
    floating.SetVelocity({1, 0, 0});
    auto& dragged = Body({0, 5, 5});
    dragged.SetUseGravity(false);
    dragged.SetDrag(1.f);
    dragged.SetVelocity({1, 0, 0});
    Run(1);
    EXPECT_NEAR(floating.transform().Position().x, 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(floating.Velocity().x, 1.f);
    // Each step multiplies the velocity by 1 - drag * Step, so 50 steps give 0.98^50, about 0.364.
    // The continuous formula exp(-1) gives 0.368, which the tolerance rejects, so this pins the
    // stepwise scheme.
    EXPECT_NEAR(dragged.Velocity().x, std::pow(1.f - Step, 50.f), 1e-4f);
}

TEST_F(RigidbodyTest, BadMassIsRefused) {
    auto& body = Body({0, 5, 0}, 2);
    body.SetMass(0);
    body.SetMass(-1);
    // NaN needs its own check because it compares false with everything, so a test such as mass <=
    // 0 would let it through.
    body.SetMass(std::nanf(""));
    EXPECT_EQ(body.Mass(), 2.f);
}

}  // namespace
