/*
 * Checks the geometry of transforms on a parent and child pair: directions, Euler angles, poses
 * composed through parents, re-parenting and conversions between local and world space. The
 * expected values fix the conventions, with forward as +z, right as +x, up as +y and angles in
 * degrees. A last test covers the change stamps, which are drawn from a clock shared by all
 * transforms and tell whether a world pose may have changed since an earlier reading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Context.h"

namespace {

// Largest difference allowed in each component. Rotations go through float arithmetic, so a
// quarter turn does not land exactly on 0 or 1.
constexpr float Eps = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b) {
    if (glm::all(glm::epsilonEqual(a, b, Eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// The order of the members matters: the objects are created in the context, and the child is
// created under the parent, so each has to exist before the next is initialised.
struct TransformTest : ::testing::Test {
    engine::Context context;
    engine::Transform& parent = context.CreateObject("Parent").transform();
    engine::Transform& child = context.CreateObject("Child", &parent).transform();
};

TEST_F(TransformTest, YawTurnsForwardTowardsRight) {
    struct Case {
        float yaw;
        glm::vec3 forward;
    };
    const Case cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {-90, {-1, 0, 0}}};
    for (const auto& c : cases) {
        parent.SetLocalEulerAngles({0, c.yaw, 0});
        EXPECT_TRUE(Near(parent.Forward(), c.forward)) << "yaw " << c.yaw;
        EXPECT_TRUE(Near(parent.Up(), {0, 1, 0}));
    }
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegreesFrom0To360) {
    // The angles themselves are compared, not the rotation they describe, so each case must be in
    // the form that is read back. That is why -90 is checked separately and expected as 270.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 180, 0}, {350, 5, 0}};
    for (const auto& e : cases) {
        parent.SetLocalEulerAngles(e);
        EXPECT_TRUE(Near(parent.LocalEulerAngles(), e));
    }
    parent.SetLocalEulerAngles({0, -90, 0});
    EXPECT_TRUE(Near(parent.LocalEulerAngles(), {0, 270, 0}));
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved
    // by the parent's position to (3, 0, 0).
    EXPECT_TRUE(Near(child.Position(), {3, 0, 0}));
    EXPECT_TRUE(Near(child.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.LossyScale(), {2, 2, 2}));
    // The same steps undone in reverse: taking off the parent's position leaves (0, 0, 4), turning
    // back gives (-4, 0, 0), and halving gives (-2, 0, 0).
    child.SetPosition({1, 0, 4});
    EXPECT_TRUE(Near(child.LocalPosition(), {-2, 0, 0}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    auto& free = context.CreateObject("Free").transform();
    free.SetLocalPosition({1, 2, 3});
    free.SetParent(&parent, true);
    EXPECT_TRUE(Near(free.Position(), {1, 2, 3}));
    free.SetParent(nullptr, true);
    EXPECT_TRUE(Near(free.Position(), {1, 2, 3}));
    // Without a parent the local position equals the world one, (1, 2, 3). Keeping those numbers
    // under the turned parent puts the object at (8, 2, -1) in the world.
    free.SetParent(&parent, false);
    EXPECT_TRUE(Near(free.LocalPosition(), {1, 2, 3}));
    EXPECT_FALSE(Near(free.Position(), {1, 2, 3}));
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
    // The request is ignored without an error and both links stay as they were. Accepting it would
    // close a loop, and a walk up the parents would never end.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformTest, DirectionsIgnoreScaleAndVectorsFollowIt) {
    // Only z is scaled, so a result shows at once whether scale was applied: the same input gives
    // (1, 0, 0) as a direction and (4, 0, 0) as a vector.
    parent.SetLocalScale({1, 1, 4});
    parent.SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(parent.TransformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(Near(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(parent.TransformVector({0, 0, 1}), {4, 0, 0}));
    // The world-to-local matrix divides by the scale.
    EXPECT_TRUE(Near(parent.InverseTransformVector(parent.Forward()), {0, 0, 0.25f}));
    // A fourth component of 0 leaves the translation out, so the matrix treats the value as a
    // vector and must agree with the call above.
    EXPECT_TRUE(Near(glm::vec3(parent.WorldToLocalMatrix() * glm::vec4(parent.Forward(), 0)), {0, 0, 0.25f}));
}

TEST_F(TransformTest, PointsConvertBothWays) {
    parent.SetLocalPosition({0, 1, 0});
    parent.SetLocalEulerAngles({0, 180, 0});
    parent.SetLocalScale({2, 2, 2});
    const glm::vec3 world = parent.TransformPoint({1, 0, 0});
    // (1, 0, 0) is doubled, turned half round to (-2, 0, 0) and then raised by the parent's height
    // of 1.
    EXPECT_TRUE(Near(world, {-2, 1, 0}));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(world), {1, 0, 0}));
}

TEST_F(TransformTest, TranslateInSelfSpaceTurnsWithoutScaling) {
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({3, 3, 3});
    // The step is turned to world x but keeps its length of 1. Had the scale been applied, the
    // parent would end up at (3, 0, 0).
    parent.Translate({0, 0, 1});
    EXPECT_TRUE(Near(parent.Position(), {1, 0, 0}));
    parent.Translate({0, 0, 1}, engine::Space::World);
    EXPECT_TRUE(Near(parent.Position(), {1, 0, 1}));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    parent.SetLocalPosition({1, 0, 1});
    parent.LookAt({1, 0, -4});
    EXPECT_TRUE(Near(parent.Forward(), {0, 0, -1}));
    // The two hard cases follow. Looking straight up, the direction is parallel to the up axis and
    // fixes no sideways axis. Looking at its own position, there is no direction at all, so the
    // last rotation is kept.
    parent.LookAt({1, 5, 1});  // straight up: still a valid rotation
    EXPECT_TRUE(Near(parent.Forward(), {0, 1, 0}));
    parent.LookAt({1, 0, 1});  // its own position: unchanged
    EXPECT_TRUE(Near(parent.Forward(), {0, 1, 0}));
}

TEST_F(TransformTest, RotateAboutLocalAndWorldAxes) {
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.Rotate({90, 0, 0}, engine::Space::Self);  // pitch about its own right (world -z)
    EXPECT_TRUE(Near(parent.Forward(), {0, -1, 0}));
    parent.SetLocalEulerAngles({0, 90, 0});
    // Forward already lies along world x, so turning about that axis leaves it alone and only tips
    // up over to +z.
    parent.Rotate({90, 0, 0}, engine::Space::World);  // about world x
    EXPECT_TRUE(Near(parent.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(parent.Up(), {0, 0, 1}));
}

}  // namespace

namespace {

// Every way of changing a pose or a parent takes a fresh change stamp, and
// the world stamps of a child follow its parents; a turn stamp is taken only
// by what turns, scales or re-parents. Reading changes nothing.
TEST_F(TransformTest, EveryChangeOfPoseOrParentTakesAFreshStamp) {
    engine::Transform& other = context.CreateObject("Other").transform();
    struct Case {
        const char* name;
        std::function<void()> change;
        engine::Transform* changed;
        bool turns;
    };
    // The cases run in this order on the same objects and build on each other. The child is moved
    // to the other parent and then back, and only because it is back do the last two, which change
    // the parent, reach its world stamps.
    const Case cases[] = {
        {"local position", [&] { child.SetLocalPosition({1, 2, 3}); }, &child, false},
        {"local rotation", [&] { child.SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); }, &child, true},
        {"local scale", [&] { child.SetLocalScale({2, 2, 2}); }, &child, true},
        {"local euler angles", [&] { child.SetLocalEulerAngles({0, 45, 0}); }, &child, true},
        {"world position", [&] { child.SetPosition({4, 0, 0}); }, &child, false},
        {"world rotation", [&] { child.SetRotation(glm::angleAxis(0.5f, glm::vec3(1, 0, 0))); }, &child, true},
        {"euler angles", [&] { child.SetEulerAngles({10, 0, 0}); }, &child, true},
        {"position and rotation", [&] { child.SetPositionAndRotation({1, 1, 1}, glm::quat(1, 0, 0, 0)); }, &child, true},
        {"look at", [&] { child.LookAt({5, 0, 9}); }, &child, true},
        {"rotate", [&] { child.Rotate({0, 30, 0}); }, &child, true},
        {"rotate about an axis in world space", [&] { child.Rotate({0, 1, 0}, 20.f, engine::Space::World); }, &child, true},
        {"translate", [&] { child.Translate({0, 0, 1}); }, &child, false},
        {"re-parented", [&] { child.SetParent(&other); }, &child, true},
        {"re-parented back keeping its local pose", [&] { child.SetParent(&parent, false); }, &child, true},
        {"parent moved", [&] { parent.SetPosition({0, 3, 0}); }, &parent, false},
        {"parent turned", [&] { parent.SetLocalEulerAngles({0, 90, 0}); }, &parent, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stamp is greater than any clock value read before it, so this reading separates
        // old stamps from new ones.
        const uint64_t before = engine::Transform::ChangeClock();
        c.change();
        EXPECT_GT(c.changed->ChangeStamp(), before);
        EXPECT_GT(child.WorldChangeStamp(), before);
        // Compares two truth values, so it fails both when a turn goes unnoticed and when a plain
        // move is counted as a turn.
        EXPECT_EQ(child.WorldTurnStamp() > before, c.turns);
    }

    const uint64_t reading = engine::Transform::ChangeClock();
    (void)child.Position();
    (void)child.Rotation();
    (void)child.LocalToWorldMatrix();
    (void)child.TransformPoint({1, 0, 0});
    EXPECT_EQ(engine::Transform::ChangeClock(), reading);
    EXPECT_LE(child.WorldChangeStamp(), reading);
    // A change beside it, or below it, is not its own.
    other.SetPosition({9, 9, 9});
    context.CreateObject("Grandchild", &child).transform().SetLocalPosition({1, 0, 0});
    // The two moves above have advanced the shared clock, so the child's own stamp is compared
    // with the earlier reading and not with the clock.
    EXPECT_LE(child.WorldChangeStamp(), reading);
}

}  // namespace
