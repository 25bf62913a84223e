/*
 * Takes an arrow from spawning through launch and flight to its stop at a wall and its removal.
 * SpawnArrow leaves it at rest; StartMove detaches it, switches its dealer on and fixes the wall
 * point, and the frames ticked afterwards move it towards that point. Stopping disables the arrow,
 * its finder and its dealer, and four seconds of game time later the object is gone. The tests
 * read the outcome from positions, enabled flags, lookup by name and the count of
 * WallsFinder.InWall events in the trace.
 */
#include <gtest/gtest.h>

#include "game/projectiles/DamageDealer.h"
#include "game/projectiles/WallsFinder.h"
#include "tests/game/projectiles/ArrowFixture.h"

namespace {

class ProjectileFlightTest : public testing_support::ArrowFixture {
protected:
    void SetUp() override {
        ArrowFixture::SetUp();
        LoadArena();
    }
    static bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { return glm::length(a - b) < eps; }
};

TEST_F(ProjectileFlightTest, ALoadedArrowLiesStillWithItsDealerOff) {
    auto& arrow = SpawnArrow({0, 1, 0});
    Run(1.f);
    EXPECT_TRUE(arrow.InWeapon());
    EXPECT_TRUE(Near(arrow.transform().Position(), {0, 1, 0}));
    EXPECT_FALSE(arrow.GetComponent<DamageDealer>()->Enabled());
}

TEST_F(ProjectileFlightTest, LaunchDetachesKeepingThePoseAndSwitchesTheDealerOn) {
    auto& slot = context.CreateObject("Slot");
    slot.transform().SetPosition({1, 1, 1});
    slot.transform().SetEulerAngles({0, 90, 0});
    auto& arrow = SpawnArrow({1, 1, 1}, {0, 90, 0});
    // The two share one world pose, so under the slot the arrow's local pose is neutral. A launch
    // that dropped the parent without restoring the world pose would leave it at the origin facing
    // +z.
    arrow.transform().SetParent(&slot.transform(), true);
    arrow.StartMove();
    EXPECT_EQ(arrow.transform().Parent(), nullptr);
    EXPECT_FALSE(arrow.InWeapon());
    EXPECT_TRUE(arrow.GetComponent<DamageDealer>()->Enabled());
    EXPECT_TRUE(Near(arrow.transform().Position(), {1, 1, 1}));
    // No frame has run yet, so StartMove itself found this point: the east wall's face at 20 -
    // 0.5, at the arrow's own y and z.
    EXPECT_TRUE(Near(arrow.GetComponent<WallsFinder>()->WallPos(), {19.5f, 1, 1}));
}

// Heading and speed: 15 units a second along the forward direction, divided
// by the scale along the arrow's forward axis.
struct FlightCase {
    const char* name;
    glm::vec3 euler;
    glm::vec3 scale;
    glm::vec3 perSecond;
};

TEST_F(ProjectileFlightTest, FliesStraightAtFifteenOverItsForwardScale) {
    // Scale counts in the arrow's own axes: the last case flies along world x with an x scale of
    // 3, yet keeps 15 rather than dropping to 5.
    const FlightCase cases[] = {
        {"along +z", {0, 0, 0}, {1, 1, 1}, {0, 0, 15}},
        {"turned to +x", {0, 90, 0}, {1, 1, 1}, {15, 0, 0}},
        {"turned to -z", {0, 180, 0}, {1, 1, 1}, {0, 0, -15}},
        {"stretched twice along forward", {0, 0, 0}, {1, 1, 2}, {0, 0, 7.5f}},
        {"stretched sideways only", {0, 90, 0}, {3, 1, 1}, {15, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& arrow = SpawnArrow({0, 1, 0}, c.euler, c.scale);
        arrow.StartMove();
        for (int i = 0; i < 30; ++i) context.Tick(Dt);
        EXPECT_TRUE(Near(arrow.transform().Position(), glm::vec3(0, 1, 0) + c.perSecond * 0.5f, 1e-2f))
            << arrow.transform().Position().x << " " << arrow.transform().Position().z;
        context.Destroy(arrow.gameObject());
        context.Tick(0.f);
    }
}

TEST_F(ProjectileFlightTest, StopsInsideTheWallBandOnceAndIsRemovedFourSecondsLater) {
    auto& arrow = SpawnArrow({0, 1, 0});
    auto& finder = *arrow.GetComponent<WallsFinder>();
    auto* dealer = arrow.GetComponent<DamageDealer>();
    arrow.StartMove();
    float stoppedAt = -1.f;
    for (int frame = 0; frame < 120 && stoppedAt < 0.f; ++frame) {
        context.Tick(Dt);
        if (!arrow.Enabled()) stoppedAt = arrow.transform().Position().z;
    }
    // The wall's face is at 19.5: the first frame within 0.75 of it.
    ASSERT_GT(stoppedAt, 0.f);
    EXPECT_LE(19.5f - stoppedAt, 0.75f + 1e-4f);
    // A frame covers 15 / 60 = 0.25 units, so one frame earlier the arrow was still outside the
    // band.
    EXPECT_GT(19.5f - (stoppedAt - 15.f * Dt), 0.75f);
    EXPECT_FALSE(finder.Enabled());
    EXPECT_FALSE(dealer->Enabled());
    EXPECT_EQ(TraceCount("WallsFinder.InWall"), 1);
    Run(1.f);
    EXPECT_EQ(arrow.transform().Position().z, stoppedAt);
    // With the second above this makes 3.9 s since the stop; the next 0.2 s crosses the four.
    Run(2.9f);
    EXPECT_NE(Find("DefaultArrow"), nullptr);
    Run(0.2f);
    EXPECT_EQ(Find("DefaultArrow"), nullptr);
    EXPECT_EQ(TraceCount("WallsFinder.InWall"), 1);
}

TEST_F(ProjectileFlightTest, TheRemovalStandsStillWhileThePauseLasts) {
    auto& arrow = SpawnArrow({0, 1, 18.9f});
    arrow.StartMove();
    context.Tick(Dt);
    ASSERT_FALSE(arrow.Enabled());
    context.time().SetTimeScale(0.f);
    Run(10.f);
    EXPECT_NE(Find("DefaultArrow"), nullptr);
    context.time().SetTimeScale(1.f);
    Run(3.9f);
    EXPECT_NE(Find("DefaultArrow"), nullptr);
    Run(0.2f);
    EXPECT_EQ(Find("DefaultArrow"), nullptr);
}

TEST_F(ProjectileFlightTest, AnArrowLaunchedInsideTheBandStopsAtTheFirstCheck) {
    auto& arrow = SpawnArrow({0, 1, 19.f});
    arrow.StartMove();
    context.Tick(Dt);
    EXPECT_FALSE(arrow.Enabled());
    EXPECT_EQ(TraceCount("WallsFinder.InWall"), 1);
}

TEST_F(ProjectileFlightTest, AnArrowWhoseRayMissesFliesOnForGood) {
    auto& arrow = SpawnArrow({0, 1, 0}, {0, 270, 0});  // towards -x: no wall there
    arrow.StartMove();
    Run(5.f);
    EXPECT_TRUE(arrow.Enabled());
    // The zero vector stands for no wall found.
    EXPECT_EQ(arrow.GetComponent<WallsFinder>()->WallPos(), glm::vec3(0.f));
    EXPECT_LT(arrow.transform().Position().x, -70.f);
    EXPECT_EQ(TraceCount("WallsFinder.InWall"), 0);
}

// The box's near face lies at 0.5 - 0.5 = 0, so the ray from z = -3 hits exactly the zero vector.
// In half a second the arrow flies 7.5 units, right through that wall.
TEST_F(ProjectileFlightTest, AWallPointAtTheOriginCountsAsNone) {
    LoadArena(R"({"name": "OriginWall", "layer": "Wall", "position": [0, 0, 0.5],
        "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]})");
    auto& arrow = SpawnArrow({0, 0, -3});
    arrow.StartMove();
    ASSERT_EQ(arrow.GetComponent<WallsFinder>()->WallPos(), glm::vec3(0.f));
    Run(0.5f);
    EXPECT_TRUE(arrow.Enabled());
    EXPECT_EQ(TraceCount("WallsFinder.InWall"), 0);
}

// The band is 0.75 deep, so at 15 units a second only a frame longer than 0.05 s can jump it.
TEST_F(ProjectileFlightTest, AFrameLongEnoughToStepOverTheBandLetsTheArrowFlyOn) {
    auto& arrow = SpawnArrow({0, 1, 16.5f});
    arrow.StartMove();
    context.Tick(0.3f);  // 4.5 units: from 16.5 to 21, over the band of 18.75..19.5
    EXPECT_TRUE(arrow.Enabled());
    Run(1.f);
    EXPECT_TRUE(arrow.Enabled());
    EXPECT_EQ(TraceCount("WallsFinder.InWall"), 0);
}

}  // namespace
