/*
 * A list of tiny scenes stands in for the real build, and the tests follow which scene opens, what
 * is saved and what is reported to analytics. Scene 0 holds a preloader that opens a level
 * according to the saved progress; the other scenes hold a loader that moves on after a win or
 * reloads after a loss. Both requests report at once but change the scene after a delay, so the
 * tests look at the state before and after it. Reports gather in the recording analytics service
 * and are compared by value.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/data/LoadError.h"
#include "game/flow/Preloader.h"
#include "game/flow/SceneLoader.h"
#include "game/shared/LevelChoice.h"
#include "game/shared/SavedProgress.h"
#include "tests/game/support/GameServices.h"

using Report = engine::RecordingAnalytics::Report;

namespace {

constexpr float Dt = 1.f / 60.f;

// Scene 0 holds the preloader; scenes 1 to `levels` each hold a scene loader.
class LevelSequenceTest : public ::testing::Test {
protected:
    engine::Context context{12345};
    // Declared after the context it is built from, because members are constructed in the order of
    // their declaration.
    testing_support::GameServices services{context};

    void MakeScenes(int levels) {
        std::vector<engine::SceneDefinition> list;
        // First in the list, so it takes index 0 and a level's scene index equals the number in
        // its name.
        list.push_back({"Preloader", [](engine::Context& c) { c.CreateObject("Preloader").AddComponent<Preloader>(); }});
        for (int i = 1; i <= levels; ++i)
            list.push_back({"Level" + std::to_string(i),
                            [](engine::Context& c) { c.CreateObject("SceneLoader").AddComponent<SceneLoader>(); }});
        context.SetBuildList(std::move(list));
    }
    // Looks the loader up again on each call. A scene change replaces it, so a reference kept from
    // before must not be used afterwards.
    SceneLoader& Loader() { return *context.FindFirstActive<SceneLoader>(); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.45 s is meant to be 27 frames, and plain
        // truncation could give 26 after float error.
        for (int i = 0; i < static_cast<int>(seconds / Dt + 0.5f); ++i) context.Tick(Dt);
    }
    // A start report has completed set to false, which has to match too, since whole reports are
    // compared.
    static Report Started(const std::string& label) { return {Report::Kind::LevelStarted, label, false, 0.f}; }
    static Report Finished(bool completed, const std::string& label) {
        return {Report::Kind::LevelFinished, label, completed, 0.f};
    }
};

TEST_F(LevelSequenceTest, FreshInstallOpensSceneOneAndReportsLevelOne) {
    MakeScenes(5);
    context.LoadSceneNow(0);
    // The preloader needs one frame after its scene has loaded to open the level.
    context.Tick(Dt);
    EXPECT_EQ(context.ActiveSceneIndex(), 1);
    EXPECT_EQ(services.analytics->Reports(), (std::vector<Report>{Started("Level_1")}));
}

TEST_F(LevelSequenceTest, SavedLevelPastTheLastSceneOpensARandomPlayableOne) {
    MakeScenes(5);
    std::set<int> seen;
    // A different seed for each round makes the choice vary yet stay repeatable. The level is
    // saved again each time so that the rounds start alike.
    for (uint32_t seed = 0; seed < 40; ++seed) {
        context.random().Seed(seed);
        SavedProgress::LevelForPlayer(6);
        context.LoadSceneNow(0);
        context.Tick(Dt);
        // Scene 0 is the preloader itself and must never be the choice, so the range begins at 1.
        ASSERT_GE(context.ActiveSceneIndex(), 1);
        ASSERT_LE(context.ActiveSceneIndex(), 5);
        seen.insert(context.ActiveSceneIndex());
        // The report uses the saved level, 6, and not the index of whichever scene was drawn.
        EXPECT_EQ(services.analytics->Reports().back(), Started("Level_6"));
    }
    EXPECT_GT(seen.size(), 2u) << "the choice is random";
}

TEST_F(LevelSequenceTest, DamagedSavedLevelBelowOneCountsAsLevelOne) {
    MakeScenes(5);
    // Zero and a negative number both lead to scene 1 and to a report for level 1.
    for (int stored : {0, -7}) {
        SavedProgress::LevelForPlayer(stored);
        context.LoadSceneNow(0);
        context.Tick(Dt);
        EXPECT_EQ(context.ActiveSceneIndex(), 1) << stored;
        EXPECT_EQ(services.analytics->Reports().back(), Started("Level_1"));
    }
}

TEST_F(LevelSequenceTest, WinningAdvancesAfterHalfASecond) {
    // The scene and the saved level are separate numbers: from scene 3 with level 8 saved, a win
    // leads to scene 4 and level 9.
    struct Case {
        int scene, savedLevel, expectedScene, expectedSaved;
    };
    // Scene 3 with saved level 8 is a level that was chosen at random; an
    // edited save at the largest number stays there instead of wrapping.
    const Case cases[] = {{1, 1, 2, 2}, {3, 8, 4, 9}, {2, 2, 3, 3}, {2, INT32_MAX, 3, INT32_MAX}};
    for (const auto& c : cases) {
        MakeScenes(5);
        SavedProgress::LevelForPlayer(c.savedLevel);
        context.LoadSceneNow(c.scene);
        // Reports add up over the cases, so the check further down counts from here: one for the
        // finish and one for the new start.
        const size_t before = services.analytics->Reports().size();
        Loader().NextLevel();
        // The finish is reported right away, while the scene and the saved level stay as they were
        // until the delay is over.
        EXPECT_EQ(services.analytics->Reports().back(), Finished(true, LevelLabel(c.savedLevel)));
        Run(0.45f);
        EXPECT_EQ(context.ActiveSceneIndex(), c.scene);
        EXPECT_EQ(SavedProgress::LevelForPlayer(), c.savedLevel);
        // Brings the total to 0.55 s, just past the half second; the check at 0.45 s lies just
        // before it.
        Run(0.1f);
        EXPECT_EQ(context.ActiveSceneIndex(), c.expectedScene);
        EXPECT_EQ(SavedProgress::LevelForPlayer(), c.expectedSaved);
        EXPECT_EQ(services.analytics->Reports().size(), before + 2);
        EXPECT_EQ(services.analytics->Reports().back(), Started(LevelLabel(c.expectedSaved)));
    }
}

TEST_F(LevelSequenceTest, ABuildListWithNoPlayableSceneIsALoadError) {
    // Leaves only the preloader's scene, so there is no level to open.
    MakeScenes(0);
    try {
        context.LoadSceneNow(0);
        FAIL() << "the preloader found a scene to open";
    } catch (const engine::data::LoadError& e) {
        EXPECT_EQ(e.Path(), "/scenes");
        // The message has to name the file that lists the scenes and say how many were found.
        EXPECT_NE(std::string(e.what()).find("scenes/build.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("found only 1 scene"), std::string::npos) << e.what();
    }
}

TEST_F(LevelSequenceTest, WinningTheLastSceneOpensARandomOneAndCountsOn) {
    MakeScenes(5);
    // Level 5 in scene 5 is the last step in list order. The saved level goes on to 6 although
    // there is no sixth level scene.
    SavedProgress::LevelForPlayer(5);
    context.LoadSceneNow(5);
    Loader().NextLevel();
    Run(0.6f);
    // Random choice, so only the range can be checked, not a particular scene.
    EXPECT_GE(context.ActiveSceneIndex(), 1);
    EXPECT_LE(context.ActiveSceneIndex(), 5);
    EXPECT_EQ(SavedProgress::LevelForPlayer(), 6);
    EXPECT_EQ(services.analytics->Reports().back(), Started("Level_6"));
}

TEST_F(LevelSequenceTest, LosingReportsAndReloadsTheSameSceneWithoutAStartReport) {
    MakeScenes(5);
    SavedProgress::LevelForPlayer(3);
    context.LoadSceneNow(3);
    // The id is copied instead of keeping a reference, because this loader is gone once the scene
    // has been reloaded.
    const uint64_t firstLoader = Loader().gameObject().Id();
    Loader().ReloadLevel();
    EXPECT_EQ(services.analytics->Reports(), (std::vector<Report>{Finished(false, "Level_3")}));
    Run(0.6f);
    EXPECT_EQ(context.ActiveSceneIndex(), 3);
    EXPECT_NE(Loader().gameObject().Id(), firstLoader) << "a fresh copy of the scene";
    EXPECT_EQ(SavedProgress::LevelForPlayer(), 3);
    // Still just the failed finish: replaying a level is not reported as a new start.
    EXPECT_EQ(services.analytics->Reports().size(), 1u);
}

TEST_F(LevelSequenceTest, SecondRequestDuringTheDelayChangesNothing) {
    MakeScenes(5);
    context.LoadSceneNow(1);
    Loader().NextLevel();
    // Within the half-second delay, so both of the following calls meet a load that is already
    // pending.
    Run(0.2f);
    Loader().NextLevel();
    Loader().ReloadLevel();
    Run(0.5f);
    // Had the second win counted, the saved level would be 3; had the reload counted, a failed
    // finish would stand among the reports.
    EXPECT_EQ(SavedProgress::LevelForPlayer(), 2) << "no level is skipped";
    EXPECT_EQ(context.ActiveSceneIndex(), 2);
    EXPECT_EQ(services.analytics->Reports(),
              (std::vector<Report>{Finished(true, "Level_1"), Started("Level_2")}));
}

TEST_F(LevelSequenceTest, LoadIsFrozenWhileTheGameIsPaused) {
    MakeScenes(2);
    context.LoadSceneNow(1);
    Loader().NextLevel();
    // Paused after the request, so the delay has begun but cannot run out: it follows game time,
    // and two seconds of ticks add nothing to it.
    context.time().SetTimeScale(0.f);
    Run(2.f);
    EXPECT_EQ(context.ActiveSceneIndex(), 1);
}

}  // namespace
