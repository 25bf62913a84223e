#include <gtest/gtest.h>

#include <string>

#include "engine/core/Context.h"
#include "game/enemies/EnemyHealth.h"
#include "game/projectiles/DamageDealer.h"
#include "game/projectiles/RainArrow.h"
#include "tests/game/projectiles/RainFixture.h"

namespace {

class RainArrowTest : public testing_support::RainFixture {
protected:
    void SetUp() override {
        RainFixture::SetUp();
        LoadLevel();
    }

    // Made 10 above the point and aimed at it, as the rain makes its arrows.
    RainArrow& Drop(glm::vec3 at, Enemy* target) {
        auto* arrow = engine::data::Instantiate(
            engine::data::Template<RainArrow>(Loader().FindTemplate("RainArrow", "test", "")),
            at + glm::vec3(0.f, 10.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        arrow->transform().LookAt(at);
        arrow->SetTarget(target);
        arrow->StartMove();
        return *arrow;
    }

    static void ExpectAimsAt(const RainArrow& arrow, glm::vec3 point) {
        const glm::vec3 towards = glm::normalize(point - arrow.transform().Position());
        EXPECT_GT(glm::dot(arrow.transform().Forward(), towards), 0.99999f);
    }
};

TEST_F(RainArrowTest, ArrowWhoseTargetDiesFirstStopsInTheAirAndTakesTheBody) {
    Enemy& enemy = Spawn({.name = "Target", .speed = 0.f}, {3, 0, 8});
    RainArrow& arrow = Drop({3, 0, 8}, &enemy);
    Frames(12);
    const glm::vec3 stoppedAt = arrow.transform().Position();
    ASSERT_GT(stoppedAt.y, 5.f);
    const glm::vec3 body = enemy.transform().Position();

    Of<EnemyHealth>(enemy).TakeDamage(5, DamageType::Magic);
    EXPECT_EQ(enemy.transform().Parent(), &arrow.transform());
    EXPECT_NEAR(glm::distance(enemy.transform().Position(), body), 0.f, 1e-5f);
    EXPECT_FALSE(arrow.GetComponent<DamageDealer>()->Enabled());
    Frames(30);
    EXPECT_EQ(arrow.transform().Position(), stoppedAt);
    // The body is removed on its own after 1.15 s; the arrow 4 s after it stopped.
    Run(3.3f);
    EXPECT_NE(Find("RainArrow"), nullptr);
    Run(0.3f);
    EXPECT_EQ(Find("RainArrow"), nullptr);
}

// Moving comes before turning in a frame, so after each frame the arrow
// faces where the target stands then. Its first touch of any enemy, here a
// weak one it kills and flies through, ends the steering.
TEST_F(RainArrowTest, ArrowTurnsToItsMovingTargetEveryFrameUntilItsFirstHit) {
    Enemy& target = Spawn({.name = "Target", .speed = 0.f}, {0, 0, 8});
    RainArrow& arrow = Drop({0, 0, 8}, &target);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        target.transform().SetPosition({0.2f * static_cast<float>(i), 0, 8});
        Frames(1);
        ExpectAimsAt(arrow, target.transform().Position());
    }
    ASSERT_EQ(TraceCount("DamageDealer.TargetTakeDamage"), 0);

    // A weak enemy hung in the arrow's path, its body 2 to 3.8 units ahead.
    const glm::vec3 ahead = arrow.transform().Position() + 2.9f * arrow.transform().Forward();
    Spawn({.name = "Bystander", .health = 1.f, .speed = 0.f}, ahead - glm::vec3(0.f, 0.9f, 0.f));
    for (int i = 0; i < 20 && TraceCount("DamageDealer.TargetTakeDamage") == 0; ++i) Frames(1);
    ASSERT_EQ(TraceCount("DamageDealer.TargetTakeDamage"), 1);
    ASSERT_NE(Find("RainArrow"), nullptr) << "a kill lets the arrow fly on";

    const glm::vec3 heading = arrow.transform().Forward();
    target.transform().SetPosition({-3, 0, 8});
    Frames(5);
    EXPECT_GT(glm::dot(arrow.transform().Forward(), heading), 0.99999f);

    // Its first aim's floor point lies off the turned path; it still ends at
    // the floor along the heading it kept, and goes 4 s later.
    Run(1.f);
    EXPECT_EQ(TraceCount("WallsFinder.InWall"), 1);
    EXPECT_GT(arrow.transform().Position().y, -0.5f);
    Run(4.1f);
    EXPECT_EQ(Find("RainArrow"), nullptr);
}

TEST_F(RainArrowTest, ArrowWithoutATargetFliesStraightAndHoldsNothing) {
    Enemy& nearby = Spawn({.name = "Nearby", .speed = 0.f}, {4, 0, 8});
    RainArrow& arrow = Drop({0, 0, 8}, nullptr);
    const glm::vec3 start = arrow.transform().Position();
    Frames(6);
    nearby.transform().SetPosition({2, 0, 8});
    Of<EnemyHealth>(nearby).TakeDamage(5, DamageType::Magic);
    Frames(6);
    EXPECT_EQ(nearby.transform().Parent(), nullptr);
    EXPECT_NEAR(arrow.transform().Position().x, start.x, 1e-5f);
    EXPECT_NEAR(arrow.transform().Position().z, start.z, 1e-5f);
    EXPECT_LT(arrow.transform().Position().y, start.y - 2.f);
    ExpectAimsAt(arrow, {0, 0, 8});
}

}  // namespace
