/*
 * Plays whole levels of waves and checks the hand-over from one to the next. EnableWave switches
 * on the current wave's spawner; when its last enemy is dead the list reports ListIsEmpty, a pause
 * runs, and then the index moves on, WaveChanged is traced and the next spawner starts. After the
 * last wave the list reports NoMoreEnemies instead. Tests use RunKilling to get through waves and
 * Run where enemies should stay alive.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerHealth.h"
#include "tests/game/spawning/SpawningFixture.h"

namespace {

using testing_support::WaveSpawner;

class EnemiesWawesTest : public testing_support::SpawningFixture {
protected:
    std::vector<bool> SpawnersOn(int count) {
        std::vector<bool> on;
        for (int i = 0; i < count; ++i) on.push_back(Spawner(i).Enabled());
        return on;
    }
};

// wavesFields goes to the EnemiesWawes component, not to a spawner. pause has to agree with it: 5
// seconds unless _timeBetweenWaves says otherwise.
struct SequenceCase {
    const char* name;
    int waves;
    std::string wavesFields;
    double pause;
    std::vector<std::string> ends;
};

class WaveSequence : public EnemiesWawesTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(WaveSequence, EachWaveEndsOnceAndTheNextStartsAfterThePause) {
    const auto& c = GetParam();
    LoadWaves(std::vector<WaveSpawner>(static_cast<size_t>(c.waves), {R"("_spawnDelay": 0.5, "_maxEnemiesCount": 2)"}),
              c.wavesFields);
    Waves().EnableWave();
    RunKilling(30.f);
    const auto events = Events({"EnemiesList.ListIsEmpty", "EnemiesList.NoMoreEnemies", "EnemiesWawes.WaveChanged"});
    EXPECT_EQ(Names(events), c.ends);
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        if (events[i + 1].ev != "EnemiesWawes.WaveChanged") continue;
        // The event before a change is the ListIsEmpty that began the pause. One frame of slack is
        // allowed because a change can only fall on a frame.
        EXPECT_NEAR(events[i + 1].time - events[i].time, c.pause, Dt + 0.002) << "wave change " << i;
        // The new wave's first enemy comes on the frame after the change.
        long firstSpawn = 0;
        // Stays 0 if no enemy follows the change, which fails the check below.
        for (const auto& s : Only("EnemiesSpawner.EnemySpawned"))
            if (s.frame > events[i + 1].frame) {
                firstSpawn = s.frame;
                break;
            }
        EXPECT_EQ(firstSpawn, events[i + 1].frame + 1);
    }
}

const std::string Empty = "EnemiesList.ListIsEmpty", Changed = "EnemiesWawes.WaveChanged",
                  NoMore = "EnemiesList.NoMoreEnemies";

// Each wave but the last gives an Empty and a Changed, so three waves make two such pairs and one
// NoMore.
INSTANTIATE_TEST_SUITE_P(
    Waves, WaveSequence,
    ::testing::Values(SequenceCase{"OneWave", 1, "", 5.0, {NoMore}},
                      SequenceCase{"TwoWaves", 2, "", 5.0, {Empty, Changed, NoMore}},
                      SequenceCase{"ThreeWaves", 3, "", 5.0, {Empty, Changed, Empty, Changed, NoMore}},
                      SequenceCase{"ShortPause", 2, R"("_timeBetweenWaves": 2)", 2.0, {Empty, Changed, NoMore}}),
    [](const ::testing::TestParamInfo<SequenceCase>& p) { return std::string(p.param.name); });

TEST_F(EnemiesWawesTest, TheNextSpawnerWaitsForThePause) {
    LoadWaves({{R"("_spawnDelay": 0, "_maxEnemiesCount": 1)"}, {R"("_spawnDelay": 0, "_maxEnemiesCount": 1)"}});
    Waves().EnableWave();
    RunKilling(2 * Dt);
    ASSERT_EQ(Only("EnemiesList.ListIsEmpty").size(), 1u);
    // 297 frames, just short of the 300 in the five-second pause; the 3 frames further down take
    // it past the end.
    RunKilling(4.95f);
    EXPECT_EQ(SpawnersOn(2), (std::vector<bool>{false, false}));
    EXPECT_EQ(Waves().CurrentWaveIndex(), 0);
    RunKilling(0.05f);
    EXPECT_EQ(Waves().CurrentWaveIndex(), 1);
    EXPECT_EQ(Only("EnemiesWawes.WaveChanged").size(), 1u);
}

TEST_F(EnemiesWawesTest, CountsAndDurationsFollowTheCurrentWave) {
    LoadWaves({{R"("_spawnDelay": 2, "_maxEnemiesCount": 5)"},
               {R"("_spawnDelay": 1.5, "_maxEnemiesCount": 8)"},
               {R"("_spawnDelay": 3, "_maxEnemiesCount": 4)"}});
    // 5 + 8 + 4 enemies. A wave's duration is its delay times its count: 2 s * 5 = 10 s, and 1.5 s
    // * 8 = 12 s for the second.
    EXPECT_EQ(Waves().GetAllEnemiesCount(), 17);
    EXPECT_FLOAT_EQ(Waves().GetCurrentWaveDuration(), 10.f);
    EXPECT_EQ(Waves().GetWaveEnemiesCount(), 5);
    Waves().EnableWave();
    // The first wave's enemies come at about 0, 2, 4, 6 and 8 s, and the pause ends near 13 s. By
    // 13.5 s the second wave has made an enemy, yet its count stays 8: it is the wave's size, not
    // what is left.
    RunKilling(8.5f + 5.f);
    ASSERT_EQ(Waves().CurrentWaveIndex(), 1);
    EXPECT_FLOAT_EQ(Waves().GetCurrentWaveDuration(), 12.f);
    EXPECT_EQ(Waves().GetWaveEnemiesCount(), 8);
    EXPECT_EQ(Waves().GetAllEnemiesCount(), 17);
}

TEST_F(EnemiesWawesTest, DisableWaveStopsOnlyTheCurrentSpawnerWhichGoesOnWhereItStopped) {
    LoadWaves({{R"("_spawnDelay": 0, "_maxEnemiesCount": 1)"},
               {R"("_spawnDelay": 1, "_maxEnemiesCount": 4)"},
               {R"("_spawnDelay": 0, "_maxEnemiesCount": 1)"}});
    Waves().EnableWave();
    RunKilling(5.5f);
    ASSERT_EQ(Waves().CurrentWaveIndex(), 1);
    // The second wave starts just after 5 s, so its enemies come a little after 5 and 6 s, and
    // this run stops at 6.5 s.
    Run(1.f);
    EXPECT_EQ(Spawner(1).SpawnedEnemiesCount(), 2);
    EXPECT_EQ(SpawnersOn(3), (std::vector<bool>{false, true, false}));
    Waves().DisableWave();
    EXPECT_EQ(SpawnersOn(3), (std::vector<bool>{false, false, false}));
    Run(3.f);
    EXPECT_EQ(Spawner(1).SpawnedEnemiesCount(), 2);
    // About half of the one-second countdown was left when it stopped.
    Waves().EnableWave();
    // 0.45 s is less than what was left and 0.6 s is more. A countdown begun anew would take a
    // full second, and a dropped one would bring the enemy at once.
    Run(0.45f);
    EXPECT_EQ(Spawner(1).SpawnedEnemiesCount(), 2);
    Run(0.15f);
    EXPECT_EQ(Spawner(1).SpawnedEnemiesCount(), 3);
}

// A loss switches the waves off; enemies may still die after it (arrows in
// flight, fire zones), and no wave may start behind the loss screen.
TEST_F(EnemiesWawesTest, NoWaveStartsAfterDisableWave) {
    struct Case {
        const char* name;
        bool lossDuringThePause;
    };
    for (const Case c : {Case{"loss during the pause", true}, Case{"last death after the loss", false}}) {
        SCOPED_TRACE(c.name);
        traceOut.str("");
        LoadWaves({{R"("_spawnDelay": 0, "_maxEnemiesCount": 2)"}, {R"("_spawnDelay": 0, "_maxEnemiesCount": 2)"}});
        Waves().EnableWave();
        Run(0.5f);
        ASSERT_EQ(List().GetEnemies().size(), 2u);
        List().GetEnemies().front()->Suicide();
        if (c.lossDuringThePause) {
            // A death takes the enemy off the list at once, so front() is now the other one. This
            // empties the list and starts the pause, which DisableWave must then cancel two
            // seconds in.
            List().GetEnemies().front()->Suicide();
            Run(2.f);
            Waves().DisableWave();
        } else {
            Waves().DisableWave();
            // Here the list empties with the waves already off: the event is still traced, but no
            // pause may follow from it.
            List().GetEnemies().front()->Suicide();
        }
        // Shows that the wave did end; otherwise the checks below would hold for the wrong reason.
        ASSERT_EQ(Only("EnemiesList.ListIsEmpty").size(), 1u);
        // Twice the default pause, so a change still pending would show.
        Run(10.f);
        EXPECT_TRUE(Only("EnemiesWawes.WaveChanged").empty());
        EXPECT_EQ(Waves().CurrentWaveIndex(), 0);
        EXPECT_EQ(Spawner(1).SpawnedEnemiesCount(), 0);
        EXPECT_FALSE(Waves().WaveRunning());
    }
}

// The level's count is an int the progress bar divides by: each wave holds
// at most 10 000 enemies and the level 100 000, so no sum can overflow.
TEST_F(EnemiesWawesTest, TheLevelsEnemyCountIsBoundedAtLoad) {
    // Ten waves at the limit for one wave reach the level's limit exactly, and that is accepted.
    const std::vector<WaveSpawner> tenFull(10, WaveSpawner{R"("_maxEnemiesCount": 10000)"});
    LoadWaves(tenFull);
    EXPECT_EQ(Waves().GetAllEnemiesCount(), 100000);

    std::vector<WaveSpawner> eleven = tenFull;
    eleven.push_back({R"("_maxEnemiesCount": 1)"});
    try {
        LoadWaves(eleven);
        FAIL() << "loaded";
    } catch (const engine::data::LoadError& e) {
        EXPECT_EQ(e.File(), (dir / "scenes" / "Level.json").string());
        // Each wave is within its own limit, so the error names the list of spawners and not one
        // of them. Waves are counted from 0, so the eleventh is wave 10.
        EXPECT_EQ(e.Path(), "/objects/2/components/0/_spawners") << e.what();
        EXPECT_NE(std::string(e.what()).find("expected at most 100000 enemies in all the waves, found 100001 by wave 10 "
                                             "'Wave10'"),
                  std::string::npos)
            << e.what();
    }
    // The refused load leaves no objects, even though a good level was loaded before it.
    EXPECT_TRUE(context.ActiveScene().Objects().empty());
}

}  // namespace
