/*
 * Checks what a kill brings, coins, the chest or nothing, depending on how long play has run and
 * what state the waves are in. KillAndSee compares the scene just before and just after a kill
 * with no frame between, so the difference comes from that kill alone. Tests move the spawner's
 * timer by running frames and change the wave state by raising the list's events directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/rewards/UICoin.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

class RewardsSpawnerTest : public testing_support::RewardsFixture {
protected:
    int CoinsOut() {
        int out = 0;
        for (const auto& coin : Pool().Coins()) out += coin->InPool() ? 0 : 1;
        return out;
    }
    // What one kill brings: "coins", "chest" or "nothing".
    std::string KillAndSee() {
        const int coinsBefore = CoinsOut();
        // A chest that is already on could not be told from a new one, so it has to be off before
        // the kill to count as a reward.
        const bool chestBefore = TheChest().Enabled();
        Kill();
        if (CoinsOut() == coinsBefore + 3) return "coins";
        if (!chestBefore && TheChest().Enabled()) return "chest";
        // The question mark equals none of the expected rewards, so an odd number of new coins
        // fails the test instead of passing as nothing.
        return CoinsOut() == coinsBefore ? "nothing" : "?";
    }
    void Pause(float seconds) {
        context.time().SetTimeScale(0.f);
        Run(seconds);
        context.time().SetTimeScale(1.f);
    }
};

// Kills at moments of play (seconds since the spawner was first switched
// on), with what each brings. Chests are put away between kills.
TEST_F(RewardsSpawnerTest, TheChestComesInsteadOfCoinsOnceFiveSecondsOfPlayHavePassed) {
    LoadRewards();
    // Three seconds before the spawner is on must not count, or the kill at 4.9 s would already
    // bring the chest.
    Run(3.f);
    Rewards().SetEnabled(true);
    struct Step {
        float playUntil;
        float pausedBefore;
        const char* reward;
    } steps[] = {
        {0.5f, 0.f, "coins"}, {4.9f, 0.f, "coins"}, {5.1f, 0.f, "chest"},
        {9.9f, 0.f, "coins"},                          // another 5 s from the chest
        {10.f, 6.f, "coins"},                          // a pause of 6 s counts for nothing
        {10.3f, 0.f, "chest"},
    };
    float played = 0.f;
    // The chest at 5.1 s restarts the count: the kill at 9.9 s comes 4.8 s later, the one at 10 s
    // comes 4.9 s later, and 10.3 s makes 5.2 s. Had the pause counted, the kill at 10 s would
    // find 10.9 s and bring the chest.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.playUntil);
        if (s.pausedBefore > 0.f) Pause(s.pausedBefore);
        // The table holds absolute play times, so only the difference is run, such as 4.9 - 0.5 =
        // 4.4 s.
        Run(s.playUntil - played);
        played = s.playUntil;
        EXPECT_EQ(KillAndSee(), s.reward);
        TheChest().SetEnabled(false);
    }
}

TEST_F(RewardsSpawnerTest, TheChestStandsAtTheKillOnTheGroundFacingTheCamera) {
    LoadRewards();
    Rewards().SetEnabled(true);
    Run(5.1f);
    ASSERT_EQ(KillAndSee(), "chest");
    const engine::Transform& chest = TheChest().transform();
    EXPECT_EQ(chest.Position(), glm::vec3(2.f, 0.05f, 3.f));
    const glm::vec3 forward = chest.Forward();
    const glm::vec3 eye = Get<engine::Camera>().transform().Position();
    // Both points are flattened to the ground: from the spot (2, 0, 3) to the camera above (0, 0,
    // -10) the direction is (-2, 0, -13) before normalising.
    const glm::vec3 toCamera = glm::normalize(glm::vec3(eye.x, 0.f, eye.z) - glm::vec3(2.f, 0.f, 3.f));
    EXPECT_NEAR(forward.y, 0.f, 1e-5f) << "turned about the vertical axis only";
    EXPECT_NEAR(glm::dot(forward, toCamera), 1.f, 1e-5f);
    EXPECT_EQ(Rewards().Timer(), 0.f);
}

TEST_F(RewardsSpawnerTest, NothingComesBeforePlayOrAfterTheLastWave) {
    LoadRewards();
    Run(6.f);
    EXPECT_EQ(KillAndSee(), "nothing") << "the spawner is off until the first tap";
    EXPECT_EQ(Rewards().Timer(), 0.f) << "and its timer stands";
    Rewards().SetEnabled(true);
    // Coins, although six seconds have gone by, show that the timer starts from 0 at the
    // switch-on.
    EXPECT_EQ(KillAndSee(), "coins");
    Get<EnemiesList>().NoMoreEnemies.Raise();
    EXPECT_FALSE(Rewards().Enabled());
    Run(6.f);
    EXPECT_EQ(KillAndSee(), "nothing");
}

TEST_F(RewardsSpawnerTest, OnceTheWavesAreSpentKillsBringCoinsNotTheChest) {
    LoadRewards();
    Rewards().SetEnabled(true);
    Get<EnemiesWawes>().EnableWave();
    Get<EnemiesList>().ListIsEmpty.Raise();
    // Makes sure the waves count as spent, as otherwise the 6 s below would be enough for the
    // chest.
    ASSERT_TRUE(Get<EnemiesWawes>().DontSpawnAnyMore());
    Run(6.f);
    EXPECT_EQ(KillAndSee(), "coins");
}

}  // namespace
