/*
 * Pins down the easing curves through the one evaluation function: exact end values and clamping
 * for the listed curves, chosen points along single curves, the mirror relation between In and Out
 * pairs, and how far Back and Bounce may leave the range 0 to 1. The last test turns curve names
 * into values and back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// Listed by hand: a curve left out here escapes the end-value and name checks.
constexpr Ease AllCurves[] = {
    Ease::Linear,    Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuint,  Ease::OutQuint,  Ease::InOutSine, Ease::InOutExpo,  Ease::InOutCirc,
    Ease::InBack,    Ease::OutBack,   Ease::InBounce,  Ease::OutBounce, Ease::OutElastic, Ease::Flash,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : AllCurves) {
        EXPECT_EQ(engine::Evaluate(ease, 0.f), 0.f) << engine::EnumName(ease);
        // Compared with no tolerance, so a curve that ends a rounding error short of 1 fails.
        EXPECT_EQ(engine::Evaluate(ease, 1.f), 1.f) << engine::EnumName(ease);
        // Progress outside the tween is held at its ends.
        EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.f) << engine::EnumName(ease);
        EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.f) << engine::EnumName(ease);
    }
}

TEST(EaseTest, KnownPointsOfThePublishedEquations) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InQuint at 0.5 is 0.5^5 = 0.03125, and InBounce at 0.5 is 1 minus OutBounce at 0.5, so 1 -
    // 0.765625 = 0.234375. The points for Back and OutElastic lie outside 0 to 1 because those
    // curves overshoot.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InOutCirc, 0.75f, 0.9330127f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.f / 2.75f, 1.f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutElastic, 0.1f, 1.25f},
        // Flash swings: at the end at 0.2, back at the start at 0.4, halfway at 0.5.
        {Ease::Flash, 0.2f, 1.f},
        {Ease::Flash, 0.4f, 0.f},
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::Flash, 0.6f, 1.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << engine::EnumName(c.ease) << " at " << c.t;
}

TEST(EaseTest, InCurvesMirrorOutCurves) {
    for (float t = 0.05f; t < 1.f; t += 0.05f) {
        // An In curve is its Out curve run backwards and turned upside down.
        EXPECT_NEAR(engine::Evaluate(Ease::InBounce, t), 1.f - engine::Evaluate(Ease::OutBounce, 1.f - t), 1e-5f);
        EXPECT_NEAR(engine::Evaluate(Ease::InBack, t), 1.f - engine::Evaluate(Ease::OutBack, 1.f - t), 1e-5f);
    }
}

TEST(EaseTest, BackOvershootsAndBounceStaysWithinTheEnds) {
    // Seeded with end values, so they move only when a sample falls below 0 or rises above 1.
    // InBack is about -0.0877 at t = 0.5, so the -0.09 limit is passed nearer the curve's lowest
    // point.
    float minInBack = 0.f;
    float maxOutBack = 1.f;
    for (float t = 0.01f; t < 1.f; t += 0.01f) {
        minInBack = std::min(minInBack, engine::Evaluate(Ease::InBack, t));
        maxOutBack = std::max(maxOutBack, engine::Evaluate(Ease::OutBack, t));
        const float bounce = engine::Evaluate(Ease::OutBounce, t);
        EXPECT_GE(bounce, 0.f);
        EXPECT_LE(bounce, 1.f);
    }
    EXPECT_LT(minInBack, -0.09f);
    EXPECT_GT(maxOutBack, 1.09f);
}

TEST(EaseTest, NamesRoundTripForDesignerData) {
    for (Ease ease : AllCurves) EXPECT_EQ(engine::ParseEase(engine::EnumName(ease)), ease);
    EXPECT_EQ(engine::ParseEase("OutBounce"), Ease::OutBounce);
    // Matching is case-sensitive, and an unknown name gives no value instead of a default curve.
    EXPECT_FALSE(engine::ParseEase("outbounce").has_value());
    EXPECT_FALSE(engine::ParseEase("").has_value());
}

}  // namespace
