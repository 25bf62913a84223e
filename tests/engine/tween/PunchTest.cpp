/*
 * Tests the punch, a damped swing that leaves a value and comes back to it. The first tests sample
 * the bare offset function; the later ones run punches on a transform or a float by ticking a
 * context at 60 frames a second, so frame counts stand for times: 15 frames are 0.25 s. They check
 * that a finished punch restores its starting value exactly and that a killed one stays where it
 * stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float Dt = 1.f / 60.f;

TEST(PunchOffsetTest, IsZeroAtBothEndsAndOutside) {
    for (int vibrato : {0, 1, 10})
        for (float elasticity : {0.f, 1.f, 10.f})
            for (float t : {-1.f, 0.f, 1.f, 2.f}) EXPECT_EQ(engine::PunchOffset(t, vibrato, elasticity), 0.f);
}

TEST(PunchOffsetTest, ElasticityBoundsTheSwingBehindRest) {
    struct Case {
        float elasticity;
        float backScale;  // of the undamped swing behind rest
    };
    // Elasticity is clamped to [0, 1]: above 1 it swings back no further than 1.
    const Case cases[] = {{0.f, 0.f}, {0.5f, 0.5f}, {1.f, 1.f}, {2.f, 1.f}, {-3.f, 0.f}};
    for (const auto& c : cases) {
        // One swing, damped by (1 - t): the peak ahead at t = 0.25 is
        // 0.75 sin(pi/2), the one behind at t = 0.75 is 0.25 sin(3pi/2).
        EXPECT_NEAR(engine::PunchOffset(0.25f, 1, c.elasticity), 0.75f, 1e-5f) << c.elasticity;
        // For elasticity 0.5 this expects -0.25 * 0.5 = -0.125, while the peak ahead keeps its
        // full 0.75.
        EXPECT_NEAR(engine::PunchOffset(0.75f, 1, c.elasticity), -0.25f * c.backScale, 1e-5f) << c.elasticity;
        float deepest = 0.f;
        for (float t = 0.5f; t < 1.f; t += 0.001f) deepest = std::min(deepest, engine::PunchOffset(t, 1, c.elasticity));
        if (c.backScale == 0.f) EXPECT_EQ(deepest, 0.f) << c.elasticity;
        else EXPECT_LT(deepest, 0.f) << c.elasticity;
    }
}

TEST(PunchOffsetTest, VibratoCountsFullSwings) {
    // With vibrato n the offset crosses rest 2n - 1 times inside the punch.
    for (int vibrato : {1, 3, 10}) {
        int crossings = 0;
        // Starts just inside the punch, since at t = 0 the offset is 0 and lies on neither side of
        // rest.
        float previous = engine::PunchOffset(0.0001f, vibrato, 1.f);
        for (float t = 0.0002f; t < 0.9999f; t += 0.0001f) {
            const float o = engine::PunchOffset(t, vibrato, 1.f);
            if ((o > 0.f) != (previous > 0.f)) ++crossings;
            previous = o;
        }
        // Three swings cross rest at 1/6, 2/6, 3/6, 4/6 and 5/6, which makes 2 * 3 - 1 = 5.
        EXPECT_EQ(crossings, 2 * vibrato - 1) << vibrato;
    }
}

struct PunchTest : ::testing::Test {
    engine::Context context;
    // Both references are obtained through the context, so it has to be declared before them.
    engine::GameObject& object = context.CreateObject("Body");
    engine::Transform& transform = object.transform();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }
};

TEST_F(PunchTest, ReturnsExactlyToRestForEveryShape) {
    struct Case {
        glm::vec3 strength;
        float duration;
        int vibrato;
        float elasticity;
        engine::Ease ease;
    };
    const Case cases[] = {
        {glm::vec3(0.1f), 0.3f, 10, 1.f, engine::DefaultEase},
        {glm::vec3(0.3f), 0.4f, 1, 2.f, engine::Ease::Linear},
        {glm::vec3(1.f), 0.3f, 10, 1.f, engine::Ease::OutElastic},
        {glm::vec3(0.f, 0.f, 1.f), 0.1f, 10, 10.f, engine::DefaultEase},
    };
    for (const auto& c : cases) {
        // Unequal components, so putting back a plain scale of 1 would not pass.
        const glm::vec3 rest(1.f, 2.f, 0.5f);
        transform.SetLocalScale(rest);
        bool completed = false;
        bool moved = false;
        engine::PunchScale(transform, c.strength, c.duration, c.vibrato, c.elasticity,
                           {.ease = c.ease, .onComplete = [&] { completed = true; }});
        // Adding 0.5 rounds to the nearest frame; a quotient just under 18 for 0.3 s would
        // otherwise be cut to 17.
        const int frames = static_cast<int>(c.duration / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Run(1);
            // Without this, a punch that did nothing would also end at rest.
            moved = moved || transform.LocalScale() != rest;
        }
        EXPECT_TRUE(moved);
        EXPECT_TRUE(completed);
        EXPECT_EQ(transform.LocalScale(), rest);
    }
}

TEST_F(PunchTest, ShakesAroundTheValueFoundWhenItStarts) {
    transform.SetLocalPosition({0.f, 0.f, 5.f});
    engine::PunchLocalPosition(transform, {0.f, 0.f, 1.f}, 1.f, 1, 0.f, {.ease = engine::Ease::Linear, .delay = 0.5f});
    // 15 frames are half the delay, so the move to z = 2 lands before the punch starts and must
    // become its rest.
    Run(15);
    transform.SetLocalPosition({0.f, 0.f, 2.f});
    Run(15 + 15);  // a quarter into the punch: 0.75 · sin(pi / 2)
    EXPECT_NEAR(transform.LocalPosition().z, 2.f + 0.75f, 1e-3f);
    EXPECT_EQ(transform.LocalPosition().x, 0.f);
    Run(45);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(0.f, 0.f, 2.f));
}

TEST_F(PunchTest, PunchesABareFloat) {
    float weight = 4.f;
    engine::Tweens::Of(context).Punch<float>(
        object, [&] { return weight; }, [&](const float& v) { weight = v; }, 2.f, 1.f, 1, 1.f,
        {.ease = engine::Ease::Linear});
    Run(15);
    // A quarter of the way in, strength 2 gives 4 + 2 * 0.75 = 5.5.
    EXPECT_NEAR(weight, 4.f + 2.f * 0.75f, 1e-3f);
    Run(45);
    EXPECT_EQ(weight, 4.f);
}

TEST_F(PunchTest, KilledPunchStaysOffRest) {
    engine::PunchScale(transform, glm::vec3(0.5f), 1.f, 1, 1.f, {.ease = engine::Ease::Linear});
    Run(15);
    const glm::vec3 stopped = transform.LocalScale();
    EXPECT_NE(stopped, glm::vec3(1.f));
    engine::Tweens::Of(context).Kill(transform);
    // Longer than the 45 frames the punch had left, so one still running would show itself by
    // going back to rest.
    Run(60);
    EXPECT_EQ(transform.LocalScale(), stopped);
}

}  // namespace
