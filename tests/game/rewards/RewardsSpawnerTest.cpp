#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/rewards/UICoin.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/game/spawning/SpawningFixture.h"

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

// The rewards with real waves and enemies: the reward spawner hears the
// deaths through the live list, in the order the game raises them.
class LastKillTest : public testing_support::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        registry.Register<testing_support::TestEnemyFactories>("TestEnemyFactories");
    }
    void LoadWaves(const std::vector<testing_support::WaveSpawner>& spawners) {
        Write("prefabs/Coin.json", testing_support::CoinPrefab());
        auto level = nlohmann::json::parse(testing_support::RewardsLevel);
        auto waves = nlohmann::json::parse(testing_support::WavesLevel(spawners));
        auto& objects = level["objects"];
        for (auto it = objects.begin(); it != objects.end();) it = (*it)["name"] == "World" ? objects.erase(it) : it + 1;
        for (auto& o : objects)
            if (o["name"] == "Rewards") {
                o["components"][0]["_enemiesList"] = {{"ref", "list"}};
                o["components"][0]["_enemiesWawes"] = {{"ref", "waves"}};
            }
        for (auto& o : waves["objects"]) objects.push_back(o);
        LoadScene(level.dump());
        Rewards().SetEnabled(true);
        Get<EnemiesWawes>().EnableWave();
    }
    int CoinsOut() {
        int out = 0;
        for (const auto& coin : Pool().Coins()) out += coin->InPool() ? 0 : 1;
        return out;
    }
    // The first live enemy dies; what its death brings, "coins" or "chest".
    std::string KillFirstAndSee() {
        const auto& live = Get<EnemiesList>().GetEnemies();
        if (live.empty()) return "no enemy";
        const int coinsBefore = CoinsOut();
        live.front()->Suicide();
        if (CoinsOut() == coinsBefore + 3) return "coins";
        if (TheChest().Enabled()) return "chest";
        return "nothing";
    }
};

struct KillCase {
    const char* name;
    std::vector<testing_support::WaveSpawner> waves;
    // Seconds of play before each kill (at least the chest's 5 each time),
    // and what the kill brings; the chest is put away after each.
    std::vector<std::pair<float, const char*>> kills;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class LastKillCases : public LastKillTest, public ::testing::WithParamInterface<KillCase> {};

// Once the chest is due, every kill brings it but the one that leaves no
// enemy and no wave to come: that kill wins the level and pays its coins.
TEST_P(LastKillCases, TheKillThatWinsTheLevelPaysCoinsAndEveryOtherDueKillBringsTheChest) {
    LoadWaves(GetParam().waves);
    int kill = 0;
    for (const auto& [playFor, reward] : GetParam().kills) {
        SCOPED_TRACE("kill " + std::to_string(++kill));
        Run(playFor);
        EXPECT_EQ(KillFirstAndSee(), reward);
        TheChest().SetEnabled(false);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Waves, LastKillCases,
    ::testing::Values(
        KillCase{"OneWaveOfOne", {{R"("_maxEnemiesCount": 1)"}}, {{6.f, "coins"}}},
        KillCase{"OneWaveOfTwo", {{R"("_maxEnemiesCount": 2, "_spawnDelay": 0.5)"}}, {{6.f, "chest"}, {6.f, "coins"}}},
        KillCase{"TheWaveStillSpawns", {{R"("_maxEnemiesCount": 2, "_spawnDelay": 7)"}}, {{6.f, "chest"}, {6.f, "coins"}}},
        KillCase{"TwoWavesOfOne",
                 {{R"("_maxEnemiesCount": 1)"}, {R"("_maxEnemiesCount": 1)"}},
                 {{6.f, "chest"}, {6.f, "coins"}}}),
    testing_support::CaseName<KillCase>);

}  // namespace
