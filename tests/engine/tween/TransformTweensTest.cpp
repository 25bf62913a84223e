/*
 * Checks tweens of a transform's rotation, position and scale by stepping a context frame by
 * frame. Tweens towards a target rotation take the shortest way, while a relative turn adds its
 * steps to whatever the rotation is at that moment. World targets are reached through the parent,
 * and tweens of single axes leave the other axes alone. Rotations are mostly compared by the angle
 * between them, since two quaternions of opposite sign mean the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Context.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;

constexpr float Dt = 1.f / 60.f;

// Angle in degrees between two rotations, whichever sign represents them.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The absolute value makes q and -q compare as equal. The cap at 1 keeps a dot product rounded
    // slightly above 1 from turning acos into NaN. A dot of 0.7071 gives acos 45 degrees, doubled
    // to 90.
    const float d = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.f * std::acos(d));
}

struct TransformTweensTest : ::testing::Test {
    engine::Context context;
    engine::GameObject& object = context.CreateObject("Body");
    engine::Transform& transform = object.transform();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }
};

TEST_F(TransformTweensTest, EulerTargetsTurnTheShortestWay) {
    struct Case {
        float fromY;
        float toY;
        float halfwayY;
    };
    // The heading at half time tells the two ways round apart, as both end on the target. From -10
    // to 180 the short way is -170 and passes -95, which is 265; the long way would pass 85.
    const Case cases[] = {
        {0.f, 270.f, 315.f},    // -90, not +270
        {10.f, 180.f, 95.f},    // +170
        {-10.f, 180.f, 265.f},  // -170
        {350.f, 20.f, 5.f},     // across 0
    };
    for (const auto& c : cases) {
        transform.SetLocalEulerAngles({0.f, c.fromY, 0.f});
        engine::TweenLocalRotation(transform, glm::vec3(0.f, c.toY, 0.f), 1.f, {.ease = Ease::Linear});
        Run(30);
        EXPECT_NEAR(AngleBetween(transform.LocalRotation(), engine::EulerToQuat({0.f, c.halfwayY, 0.f})), 0.f, 0.1f)
            << c.fromY << " to " << c.toY;
        // Also lets this tween finish, so that it does not write over the angles the next case
        // sets.
        Run(30);
        EXPECT_NEAR(AngleBetween(transform.LocalRotation(), engine::EulerToQuat({0.f, c.toY, 0.f})), 0.f, 1e-3f);
    }
}

TEST_F(TransformTweensTest, ARotationTweenEndsExactlyOnItsTargetAfterOvershooting) {
    transform.SetLocalEulerAngles({0.f, 90.f, 0.f});
    // OutBack runs past its end and returns. At half time it stands at about 1.088, which puts the
    // heading at 90 * (1 - 1.088), or about -8 degrees.
    engine::TweenLocalRotation(transform, glm::vec3(0.f), 1.f, {.ease = Ease::OutBack});
    // Heading about y, in degrees; negative once it has turned past 0.
    float leastHeading = 90.f;
    for (int i = 0; i < 60; ++i) {
        Run(1);
        const glm::vec3 f = transform.Forward();
        leastHeading = std::min(leastHeading, glm::degrees(std::atan2(f.x, f.z)));
    }
    EXPECT_LT(leastHeading, -5.f);
    // Compared by component, so a result that is merely close, or has w = -1, fails.
    EXPECT_EQ(transform.LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST_F(TransformTweensTest, TheSameRotationWrittenWithTheOtherSignDoesNotTurn) {
    transform.SetLocalEulerAngles({0.f, 40.f, 0.f});
    const glm::quat start = transform.LocalRotation();
    // Negating all four components leaves the rotation the same. The angle is checked on each
    // frame because a needless full turn would also end in the right place.
    engine::TweenLocalRotation(transform, -start, 1.f, {.ease = Ease::Linear});
    for (int i = 0; i < 60; ++i) {
        Run(1);
        ASSERT_NEAR(AngleBetween(transform.LocalRotation(), start), 0.f, 0.1f);
    }
}

TEST_F(TransformTweensTest, WorldRotationTweenAccountsForTheParent) {
    engine::GameObject& parent = context.CreateObject("Parent");
    parent.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    transform.SetParent(&parent.transform(), false);
    engine::TweenRotation(transform, glm::vec3(0.f, 45.f, 0.f), 0.5f);
    Run(30);
    EXPECT_NEAR(AngleBetween(transform.Rotation(), engine::EulerToQuat({0.f, 45.f, 0.f})), 0.f, 1e-2f);
    // The parent already turns by 90, so a world heading of 45 needs 45 - 90 = -45 locally.
    EXPECT_NEAR(AngleBetween(transform.LocalRotation(), engine::EulerToQuat({0.f, -45.f, 0.f})), 0.f, 1e-2f);
}

TEST_F(TransformTweensTest, RotateByAddsAFullTurnAboutTheWorldVertical) {
    // Tilted, so that a turn about its own up would differ from a turn about the world's.
    transform.SetLocalEulerAngles({30.f, 0.f, 0.f});
    const glm::quat start = transform.Rotation();
    // Turning about the vertical does not change the height of the up vector, here cos 30 or about
    // 0.866, so it must hold on every frame.
    const float upY = transform.Up().y;
    bool completed = false;
    engine::TweenRotateBy(transform, {0.f, 360.f, 0.f}, engine::Space::World, 0.4f,
                          {.ease = Ease::Linear, .onComplete = [&] { completed = true; }});
    // The turn ends where it began, so the end alone would not show that it happened. The 24
    // frames turn 15 degrees each, and the twelfth stands at 180, the largest angle AngleBetween
    // can give.
    float largest = 0.f;
    for (int i = 0; i < 24; ++i) {
        Run(1);
        EXPECT_NEAR(transform.Up().y, upY, 1e-4f);
        largest = std::max(largest, AngleBetween(transform.Rotation(), start));
        if (i == 11) {
            EXPECT_NEAR(AngleBetween(transform.Rotation(), start), 180.f, 0.1f);
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(largest, 179.f);
    EXPECT_NEAR(AngleBetween(transform.Rotation(), start), 0.f, 0.05f);
}

TEST_F(TransformTweensTest, RotateByComposesWithOtherTurns) {
    engine::TweenRotateBy(transform, {0.f, 90.f, 0.f}, engine::Space::World, 0.5f);
    engine::TweenRotateBy(transform, {0.f, -30.f, 0.f}, engine::Space::World, 0.25f, {.ease = Ease::Linear});
    Run(10);
    // Turned by hand while both tweens run. All three add up to 90 - 30 + 100 = 160; a tween
    // writing absolute rotations would wipe this turn out.
    transform.Rotate(glm::vec3(0.f, 1.f, 0.f), 100.f, engine::Space::World);
    Run(20);
    EXPECT_NEAR(AngleBetween(transform.Rotation(), engine::EulerToQuat({0.f, 160.f, 0.f})), 0.f, 0.05f);
}

TEST_F(TransformTweensTest, AxisTweensLeaveTheOtherAxesToWhoeverMovesThem) {
    transform.SetLocalPosition({1.f, -3.f, 2.f});
    engine::TweenLocalPositionY(transform, 0.f, 1.f, {.ease = Ease::Linear});
    engine::TweenLocalPositionX(transform, 5.f, 0.5f, {.ease = Ease::Linear});
    Run(15);
    // Moves z from 2 to 12 in the middle of both tweens, which must carry the new z along when
    // they write x and y.
    transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(0.f, 0.f, 10.f));
    Run(45);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(5.f, 0.f, 12.f));
}

TEST_F(TransformTweensTest, ScaleAndPositionReachTheirEnds) {
    engine::GameObject& parent = context.CreateObject("Parent");
    parent.transform().SetLocalPosition({10.f, 0.f, 0.f});
    transform.SetParent(&parent.transform(), false);
    engine::TweenScale(transform, 0.f, 0.5f, {.ease = Ease::OutBounce});
    engine::TweenPosition(transform, {0.f, 1.f, 0.f}, 0.5f);
    // Started after the position tween, so it advances after it, and its z of 4 stands over the 0
    // the other asks for.
    engine::TweenLocalPositionZ(transform, 4.f, 0.5f);
    Run(30);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(0.f));
    EXPECT_NEAR(transform.LocalPosition().x, -10.f, 1e-4f);
    EXPECT_NEAR(transform.LocalPosition().y, 1.f, 1e-4f);
    EXPECT_EQ(transform.LocalPosition().z, 4.f);
}

TEST_F(TransformTweensTest, KillingTheTransformLeavesTheObjectsOtherTweens) {
    auto& tweens = engine::Tweens::Of(context);
    float other = 0.f;
    tweens.To<float>(object, [&] { return other; }, [&](const float& v) { other = v; }, 1.f, 0.5f);
    engine::TweenScale(transform, 2.f, 0.5f);
    engine::PunchLocalPosition(transform, {1.f, 0.f, 0.f}, 0.5f, 2, 1.f);
    Run(10);
    // Counts the scale tween and the punch, but not the float tween, whose target is the object.
    EXPECT_EQ(tweens.Kill(transform), 2);
    const glm::vec3 scale = transform.LocalScale();
    Run(30);
    EXPECT_EQ(transform.LocalScale(), scale);
    EXPECT_EQ(other, 1.f);
}

TEST_F(TransformTweensTest, ATransformTweenEndsWithItsObject) {
    engine::GameObject& child = context.CreateObject("Child", &transform);
    bool completed = false;
    // The target is the child's transform, while the object destroyed below is its parent.
    engine::TweenScale(child.transform(), 3.f, 1.f, {.onComplete = [&] { completed = true; }});
    Run(10);
    context.Destroy(object);  // the child goes with its parent
    Run(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine::Tweens::Of(context).ActiveCount(), 0u);
}

}  // namespace
