/*
 * Checks when the list of live enemies declares a wave or the level over, and that it stays
 * ordered and complete while enemies die. Tests load waves from JSON settings, enable the first
 * one, run frames with or without killing, and read the list's traced events in order. A wave's
 * end needs both a finished spawner and a death that leaves the list empty, so the tests bring
 * about each condition separately.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/spawning/SpawningFixture.h"

namespace {

class EnemiesListTest : public testing_support::SpawningFixture {
protected:
    std::vector<std::string> Ends() const { return Names(Events({"EnemiesList.ListIsEmpty", "EnemiesList.NoMoreEnemies"})); }
};

TEST_F(EnemiesListTest, AWaveEndsOnlyOnceItsSpawnerIsDoneAndItsLastEnemyDead) {
    struct Case {
        int waves;
        const char* end;
    };
    // A single wave is also the last and ends the level; with two, the first one ends with
    // ListIsEmpty because another follows.
    for (const Case c : {Case{1, "EnemiesList.NoMoreEnemies"}, Case{2, "EnemiesList.ListIsEmpty"}}) {
        SCOPED_TRACE(c.waves);
        // Drops the previous case's events, so the counts start from 0 each time.
        traceOut.str("");
        // Count and value in parentheses: the vector holds that many copies of the same spawner
        // settings.
        std::vector<testing_support::WaveSpawner> waves(static_cast<size_t>(c.waves), {R"("_spawnDelay": 1, "_maxEnemiesCount": 3)"});
        LoadWaves(waves);
        Waves().EnableWave();
        // Each enemy dies on the frame after it is made: the list runs empty twice while the spawner still spawns.
        RunKilling(0.5f);
        EXPECT_EQ(Only("EnemiesList.RemoveEnemyFromList").size(), 1u);
        // With a spawn each second the checks fall near 0.5, 1.5 and 2.5 s, midway between spawns,
        // so a frame of drift cannot change the counts.
        RunKilling(1.f);
        EXPECT_EQ(Only("EnemiesList.RemoveEnemyFromList").size(), 2u);
        EXPECT_TRUE(Ends().empty());
        RunKilling(1.f);
        EXPECT_EQ(Only("EnemiesList.RemoveEnemyFromList").size(), 3u);
        EXPECT_EQ(Ends(), std::vector<std::string>{c.end});
        RunKilling(10.f);
        // With two waves the second can add an end of its own, so only the single wave has a fixed
        // count.
        if (c.waves == 1) {
            EXPECT_EQ(Ends().size(), 1u) << "the level ends once";
        }
    }
}

TEST_F(EnemiesListTest, AnEmptyListAloneEndsNothing) {
    LoadWaves({{R"("_spawnDelay": 0, "_maxEnemiesCount": 2)"}});
    Waves().EnableWave();
    Run(0.5f);
    // The spawner has finished, so the missing death is the one thing that still holds back the
    // end.
    ASSERT_FALSE(Spawner(0).Enabled());
    EXPECT_TRUE(Ends().empty()) << "only a death runs the check";
}

TEST_F(EnemiesListTest, LastTwoDyingInOneFrameEndTheWaveOnceEachSeenStillListed) {
    LoadWaves({{R"("_spawnDelay": 0, "_maxEnemiesCount": 3)"}});
    Waves().EnableWave();
    Run(0.5f);
    ASSERT_EQ(List().GetEnemies().size(), 3u);
    // Brings the three down to two, with a frame run afterwards so that this death is over before
    // the pair dies.
    List().GetEnemies().front()->Suicide();
    Run(0.5f);
    struct Seen {
        EnemiesList* list;
        std::vector<std::string> log;
        void On(engine::Transform* t) {
            bool listed = false;
            // Looks the dying enemy up in the list during the event itself, which shows that
            // listeners are called before it is removed.
            for (const auto& e : list->GetEnemies()) listed = listed || &e->transform() == t;
            log.push_back(t->gameObject().Name() + (listed ? " listed" : " gone"));
        }
    } seen{&List(), {}};
    // Subscribed after the first death, so the log has two entries while the trace below has three
    // removals.
    List().RemoveEnemyFromList.Subscribe(&seen, &Seen::On);
    KillAll();
    EXPECT_EQ(seen.log, (std::vector<std::string>{"Default listed", "Default listed"}));
    EXPECT_TRUE(List().GetEnemies().empty());
    const auto events = Names(Events({"EnemiesList."}));
    // The end comes once and after both removals: the first of the pair must not end the wave
    // while the other is still listed.
    EXPECT_EQ(events, (std::vector<std::string>{"EnemiesList.RemoveEnemyFromList", "EnemiesList.RemoveEnemyFromList",
                                                "EnemiesList.RemoveEnemyFromList", "EnemiesList.NoMoreEnemies"}));
}

TEST_F(EnemiesListTest, KeepsTheLiveEnemiesInTheOrderTheyWereMade) {
    LoadWaves({{R"("_spawnDelay": 0, "_maxEnemiesCount": 5, "_spawnsBeforeEnemyWithShield": 2)"}});
    Waves().EnableWave();
    Run(0.5f);
    // Takes one from the middle: filling the gap with the last enemy would put WithShield at index
    // 2, while keeping the order leaves it at the end.
    List().GetEnemies()[2]->Suicide();
    std::vector<std::string> names;
    for (const auto& e : List().GetEnemies()) names.push_back(e->gameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "Default", "Default", "WithShield"}));
}

}  // namespace
