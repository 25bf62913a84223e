/*
 * Drives particle systems in fixed steps and checks how many particles live, where they are and
 * what state the system reports. Most tests call Simulate directly, which advances one system by
 * exactly the given time; the pause test goes through the context's Tick because the time scale
 * acts there. A particle is born at the end of a step with age 0 and first ages in the next one,
 * and many of the expected counts and ages rest on that. A change of seed takes hold on a restart,
 * so the tests that need one call Stop and then Play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::ParticleBurst;
using engine::ParticleShape;
using engine::ParticleSystem;

// Frame times below are powers of two, so cycle ends fall exactly on frames.
constexpr float Frame = 0.125f;

class ParticleSystemTest : public rendertest::RenderFixture {
protected:
    // A looping one-second cycle of long-lived particles, playing from its
    // enable step.
    ParticleSystem& System(const std::string& name, float rate, std::vector<ParticleBurst> bursts = {}) {
        // The system is already playing when the setters run, but no time has passed, so they
        // still shape the first cycle. A lifetime of 10 s outlasts the runs that keep it, which
        // makes the particle count equal the number of births.
        auto& s = Object(name).AddComponent<ParticleSystem>();
        s.SetRateOverTime(rate);
        s.SetBursts(std::move(bursts));
        s.SetStartLifetime(10.f);
        s.SetDuration(1.f);
        return s;
    }
};

TEST_F(ParticleSystemTest, EmissionCountsFollowRateAndBurstsOverTime) {
    struct Case {
        const char* label;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        float seconds;
        size_t count;
    };
    // Rate 3 gives 0.375 of a particle per frame, so only a carried remainder reaches 3 after
    // eight frames. A burst at time 0 fires in the first step of a cycle: 2.125 s holds three of
    // them, 3 * 4 = 12. A run that stops right on the cycle end does not yet fire the next one, so
    // the last case is 4 + 2 + 3 = 9 and not 11. Without looping, 3 s give one cycle's 10 + 4 =
    // 14.
    const Case cases[] = {
        {"rate only, half a cycle", 10.f, {}, true, .5f, 5},
        {"rate only, two cycles", 10.f, {}, true, 2.f, 20},
        {"fractional rate carries over", 3.f, {}, true, 1.f, 3},
        {"burst at the start", 0.f, {{0.f, 7}}, true, Frame, 7},
        {"burst not reached yet", 0.f, {{.5f, 7}}, true, .375f, 0},
        {"burst reached", 0.f, {{.5f, 7}}, true, .625f, 7},
        {"burst repeats every cycle", 0.f, {{0.f, 4}}, true, 2.f + Frame, 12},
        {"no second cycle without looping", 10.f, {{0.f, 4}}, false, 3.f, 14},
        {"rate and bursts add up", 4.f, {{0.f, 2}, {.25f, 3}}, true, 1.f, 9},
    };
    for (const Case& c : cases) {
        auto& s = System(c.label, c.rate, c.bursts);
        s.SetLooping(c.looping);
        s.Clear(false);
        // Each duration in the table is a whole multiple of Frame, so the cast drops nothing: .375
        // / .125 is exactly 3.
        const int frames = static_cast<int>(c.seconds / Frame);
        for (int i = 0; i < frames; ++i) s.Simulate(Frame);
        EXPECT_EQ(s.ParticleCount(), c.count) << c.label;
        // Destruction waits for the end of a frame, and a tick of zero seconds provides one
        // without moving time on. The next case then starts without this system.
        context.Destroy(s.gameObject());
        context.Tick(0.f);
    }
}

TEST_F(ParticleSystemTest, TheMaximumCountCapsEmission) {
    auto& s = System("capped", 0.f, {{0.f, 50}});
    s.SetMaxParticles(12);
    // One step is enough: the burst asks for 50 at once and the part above the limit is dropped.
    s.Simulate(Frame);
    EXPECT_EQ(s.ParticleCount(), 12u);
}

// A rate whose count for one step overflows an int (or is infinite) fills
// the system to its maximum, step after step.
TEST_F(ParticleSystemTest, AHugeRateFillsTheSystemToItsMaximum) {
    // At 1e12 a single step asks for 1.25e11 particles, far beyond the int range of about 2.1e9.
    // Infinity also tests the carried remainder, since taking infinity from itself gives NaN.
    const float rates[] = {1e12f, 3.4e38f, std::numeric_limits<float>::infinity()};
    for (const float rate : rates) {
        auto& s = System("flooded", rate);
        s.SetMaxParticles(40);
        s.Clear(false);
        for (int step = 0; step < 3; ++step) {
            s.Simulate(Frame);
            EXPECT_EQ(s.ParticleCount(), 40u) << rate << " step " << step;
            // Makes room again, so the next step has to emit all 40 anew. A remainder spoilt by
            // the first step would only show in the later ones.
            s.Clear(false);
        }
        context.Destroy(s.gameObject());
        context.Tick(0.f);
    }
}

TEST_F(ParticleSystemTest, ParticlesStandStillWhileTheGameIsPaused) {
    auto& s = System("frozen", 8.f);
    s.SetStartSpeed(2.f);
    Run(4, Frame);  // half a second: 4 particles on their way
    ASSERT_EQ(s.ParticleCount(), 4u);
    // A copy, because the live particles have to be compared with their state before the pause.
    const auto before = s.Particles();
    const float cycleTime = s.Time();

    context.time().SetTimeScale(0.f);
    Run(20, Frame);

    ASSERT_EQ(s.ParticleCount(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Compared exactly, without a tolerance: a scaled step of zero must add nothing at all,
        // even over 20 frames.
        EXPECT_EQ(s.Particles()[i].position, before[i].position) << i;
        EXPECT_EQ(s.Particles()[i].age, before[i].age) << i;
    }
    EXPECT_EQ(s.Time(), cycleTime);

    context.time().SetTimeScale(1.f);
    // Rate 8 gives one particle per frame, so a single running frame brings the fifth. More would
    // mean that paused time had been saved up.
    Run(1, Frame);
    EXPECT_EQ(s.ParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, StopLetsTheLiveParticlesLiveOut) {
    auto& s = System("stopped", 8.f);
    s.SetStartLifetime(.5f);
    // One birth per step leaves ages of .375, .25, .125 and 0. A particle dies in the step that
    // brings its age to the lifetime of .5, so each step below removes one.
    for (int i = 0; i < 4; ++i) s.Simulate(Frame);
    ASSERT_EQ(s.ParticleCount(), 4u);

    s.Stop();
    // Stop ends playing at once, even with particles left; IsAlive is what still reports them. A
    // cycle that runs out by itself keeps playing until its last particle is gone.
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsEmitting());
    EXPECT_TRUE(s.IsAlive());

    // The oldest dies first; nothing new is born.
    const size_t expected[] = {3, 2, 1, 0};
    for (size_t left : expected) {
        s.Simulate(Frame);
        EXPECT_EQ(s.ParticleCount(), left);
    }
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(ParticleSystemTest, PlayRestartsAStoppedCycleButNotARunningOne) {
    auto& s = System("replayed", 0.f, {{0.f, 3}});
    s.Simulate(Frame);
    s.Simulate(Frame);
    ASSERT_EQ(s.ParticleCount(), 3u);
    s.Play();  // already emitting: carries on
    EXPECT_FLOAT_EQ(s.Time(), 2.f * Frame);

    s.Stop();
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0.f);
    s.Simulate(Frame);
    // The restart fires the burst at time 0 again, and the three earlier particles are still
    // alive, so 3 + 3 = 6.
    EXPECT_EQ(s.ParticleCount(), 6u);

    // Clear removes the particles without stopping the system, unlike Stop, which does the
    // reverse.
    s.Clear();
    EXPECT_EQ(s.ParticleCount(), 0u);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(ParticleSystemTest, ACycleWithoutLoopingEndsWhenItsLastParticleDies) {
    auto& s = System("once", 0.f, {{0.f, 1}});
    s.SetLooping(false);
    s.SetStartLifetime(1.5f);
    // The particle is born at the end of the first step, so it is one step younger than the cycle:
    // .875 s old when the cycle ends at 1 s, and dead at 1.5 s in the thirteenth step.
    for (int i = 0; i < 8; ++i) s.Simulate(Frame);  // the cycle is over
    EXPECT_FALSE(s.IsEmitting());
    EXPECT_TRUE(s.IsPlaying());
    for (int i = 0; i < 4; ++i) s.Simulate(Frame);
    EXPECT_TRUE(s.IsPlaying()) << "the particle is 1.375 s old";
    s.Simulate(Frame);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndPlayReachChildren) {
    auto& parent = System("effect", 0.f, {{0.f, 2}});
    parent.SetPlayOnAwake(false);
    auto& loud = Object("loud").AddComponent<ParticleSystem>();
    // Added with play on awake off, so it waits for a Play.
    auto& childObject = Object("spark", glm::vec3(0.f), &parent.transform());
    // The order matters: a component added to an active object starts playing at once, as the one
    // above does, and the flag would come too late. The object is therefore off until the flag is
    // set.
    childObject.SetActive(false);
    auto& child = childObject.AddComponent<ParticleSystem>();
    child.SetPlayOnAwake(false);
    childObject.SetActive(true);
    EXPECT_TRUE(loud.IsPlaying()) << "plays on awake by default";
    EXPECT_FALSE(child.IsPlaying());

    // The parent has been playing since it was added, and Play on a running system just carries
    // on, so it is stopped first to get a real start.
    parent.Stop();
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    // With false the call stays with the parent. The Stop after it finds the parent already
    // stopped and must still reach the child.
    parent.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheParticleAge) {
    auto& s = System("fading", 0.f, {{0.f, 1}});
    s.SetStartLifetime(1.f);
    s.SetStartColor({1.f, .5f, 0.f, 1.f});
    s.SetColorAtDeath({1.f, 1.f, 1.f, 0.f});
    s.SetStartSize(2.f);
    s.SetSizeOverLifetime({1.f, .5f});
    s.Simulate(Frame);  // born at the end of this step, age 0
    ASSERT_EQ(s.ParticleCount(), 1u);
    EXPECT_FLOAT_EQ(s.Particles()[0].color.w, 1.f);
    EXPECT_FLOAT_EQ(s.Particles()[0].size, 2.f);
    for (int i = 0; i < 6; ++i) s.Simulate(Frame);  // age 0.75
    EXPECT_FLOAT_EQ(s.Particles()[0].color.w, .25f);
    // The colour at death multiplies the start colour, fading in from white, and does not replace
    // it. Green therefore stays at .5 * 1; a blend from .5 to 1 would give .875 at this age.
    EXPECT_FLOAT_EQ(s.Particles()[0].color.y, .5f);
    // The size factor runs in a straight line from 1 to .5 over the lifetime, so at age .75 it is
    // .625 and the size 1.25.
    EXPECT_FLOAT_EQ(s.Particles()[0].size, 2.f * (1.f - .5f * .75f));
}

TEST_F(ParticleSystemTest, GravityAndSpaceDecideWhereParticlesGo) {
    // A straight jet along +z (a cone of no angle from a point).
    auto setUp = [](ParticleSystem& s, engine::SimulationSpace space) {
        s.SetShape(ParticleShape::Cone);
        s.SetShapeAngle(0.f);
        s.SetShapeRadius(0.f);
        s.SetStartSpeed(4.f);
        s.SetGravityModifier(1.f);
        s.SetSimulationSpace(space);
    };
    auto& local = System("local", 0.f, {{0.f, 1}});
    auto& world = System("world", 0.f, {{0.f, 1}});
    setUp(local, engine::SimulationSpace::Local);
    setUp(world, engine::SimulationSpace::World);
    for (ParticleSystem* s : {&local, &world}) {
        s->transform().SetPosition({10.f, 0.f, 0.f});
        s->Simulate(Frame);
        // Has to be one single step. Velocity is updated first, so the fall is 9.81 * .5 * .5 =
        // 2.4525, twice the exact 1.22625; smaller steps would land closer to the exact value and
        // miss the expected one.
        s->Simulate(.5f);
        // Moved with the object after emission.
        s->transform().SetPosition({20.f, 0.f, 0.f});
    }
    // Half a second at 4 along z, falling under gravity (velocity first, then position).
    const glm::vec3 travelled(0.f, -9.81f * .5f * .5f, 2.f);
    // WorldPosition applies the object's transform as it is now to a local particle, which is why
    // the later move counts for this system and not for the other.
    rendertest::ExpectNear(local.WorldPosition(local.Particles()[0]), glm::vec3(20.f, 0.f, 0.f) + travelled, 1e-4f,
                           "local particles ride along");
    rendertest::ExpectNear(world.WorldPosition(world.Particles()[0]), glm::vec3(10.f, 0.f, 0.f) + travelled, 1e-4f,
                           "world particles stay behind");
}

TEST_F(ParticleSystemTest, ShapesKeepParticlesWithinTheirBoundsAndFillThem) {
    struct Case {
        ParticleShape shape;
        float radius;
        float angle;
        // How far out the particles start and how far off +z they head, at
        // most: a shape must reach close to both.
        float reach;
        float spread;
    };
    const Case cases[] = {{ParticleShape::Point, 3.f, 0.f, 0.f, 180.f},
                          {ParticleShape::Sphere, 2.f, 0.f, 2.f, 180.f},
                          {ParticleShape::Cone, 1.5f, 30.f, 1.5f, 30.f},
                          {ParticleShape::Circle, 2.5f, 0.f, 2.5f, 90.f}};
    for (const Case& c : cases) {
        auto& s = System("shape", 0.f, {{0.f, 200}});
        // A fixed seed keeps the 200 samples the same on each run, so the lower bounds on reach
        // and spread cannot fail by chance.
        s.SetSeed(11);
        s.SetShape(c.shape);
        s.SetShapeRadius(c.radius);
        s.SetShapeAngle(c.angle);
        s.SetStartSpeed(1.f);
        // Restarted so that the fixed seed applies.
        s.Stop(false);
        s.Play(false);
        s.Simulate(Frame);
        ASSERT_EQ(s.ParticleCount(), 200u);
        const int shape = static_cast<int>(c.shape);
        float reach = 0.f;
        float spread = 0.f;
        for (const engine::Particle& p : s.Particles()) {
            const glm::vec3 d = glm::normalize(p.velocity);
            reach = std::max(reach, glm::length(p.position));
            // Rounding can push d.z just past 1, where acos returns NaN. std::max would then keep
            // the old spread and hide it, hence the clamp.
            spread = std::max(spread, glm::degrees(std::acos(std::clamp(d.z, -1.f, 1.f))));
            const bool outwards = c.shape == ParticleShape::Sphere || c.shape == ParticleShape::Circle;
            // Close to the centre the position is too short to give a dependable direction, so
            // those particles are left out.
            if (outwards && glm::length(p.position) > 1e-3f) {
                EXPECT_GT(glm::dot(glm::normalize(p.position), d), 1.f - 1e-4f) << shape << " heads outwards";
            }
            switch (c.shape) {
                case ParticleShape::Point: EXPECT_EQ(p.position, glm::vec3(0.f)) << shape; break;
                case ParticleShape::Sphere: EXPECT_LE(glm::length(p.position), c.radius + 1e-5f) << shape; break;
                case ParticleShape::Cone:
                    // A cone starts its particles on a flat disc at z = 0. The heading is compared
                    // by cosine: 30 degrees off +z means d.z of at least .866.
                    EXPECT_NEAR(p.position.z, 0.f, 1e-6f);
                    EXPECT_LE(glm::length(p.position), c.radius + 1e-5f);
                    EXPECT_GE(d.z, std::cos(glm::radians(c.angle)) - 1e-5f) << "within the cone";
                    break;
                case ParticleShape::Circle:
                    EXPECT_NEAR(p.position.y, 0.f, 1e-6f);
                    EXPECT_NEAR(d.y, 0.f, 1e-6f);
                    EXPECT_LE(glm::length(p.position), c.radius + 1e-5f);
                    break;
            }
        }
        // The checks above would also pass if every particle sat at the centre. This one asks for
        // a start beyond 80% of the radius, 1.2 of 1.5 for the cone; a point has no radius to
        // fill.
        if (c.reach > 0.f) {
            EXPECT_GT(reach, 0.8f * c.reach) << shape << " starts out to its radius";
        }
        EXPECT_GT(spread, 0.8f * c.spread) << shape << " heads out to its angle";
        context.Destroy(s.gameObject());
        context.Tick(0.f);
    }
}

TEST_F(ParticleSystemTest, AFixedSeedRepeatsAndDifferentSeedsDiffer) {
    // Each call leaves its system in the context, so equal results for equal seeds also show that
    // the sequence does not depend on how many systems came before.
    auto emit = [&](int seed) {
        auto& s = System("seeded", 0.f, {{0.f, 5}});
        s.SetSeed(seed);
        s.SetShape(ParticleShape::Sphere);
        s.Stop();
        s.Play();
        s.Simulate(Frame);
        std::vector<glm::vec3> positions;
        for (const auto& p : s.Particles()) positions.push_back(p.position);
        return positions;
    };
    EXPECT_EQ(emit(42), emit(42));
    EXPECT_NE(emit(42), emit(43));
}

}  // namespace
