#include <gtest/gtest.h>

#include "tests/support/RunVolley.h"

namespace {

using testing_support::VolleyRun;

TEST(HeadlessRun, OpensTheSavedLevelShowsTheIntroAndTakesTheStartTap) {
    VolleyRun run("intro");
    // The first tap is too early; the second counts; the third is ignored.
    run.Script("1.0 tap @StartTap\n2.6 tap @StartTap\n3.0 tap @StartTap\n");
    run.Run("--seconds 4");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();

    const auto loads = run.Events("Scene.Load");
    ASSERT_GE(loads.size(), 2u);
    EXPECT_EQ(loads[0]["args"][0], 0);
    EXPECT_EQ(loads[1]["args"][0], 1) << "a fresh save opens level 1";
    const double levelStart = loads[1]["t"].get<double>();

    const auto started = run.Events("Analytics.LevelStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["args"][0], "Level_1");

    const auto shown = run.Events("PlayerShowAnimation.ShowAnimationComplete");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0]["t"].get<double>() - levelStart, 1.0, 1.0 / 60 + 1e-3);

    const auto game = run.Events("GameStarter.GameStarted");
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0]["obj"], "StartTap");
    EXPECT_GE(game[0]["t"].get<double>() - levelStart, 2.0);
    EXPECT_LT(game[0]["t"].get<double>(), 2.7);

    const auto summary = run.Summary();
    EXPECT_EQ(summary["scene"], 1);
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["outcome"], "playing");
    EXPECT_EQ(summary["frames"], 240);
}

TEST(HeadlessRun, PrefsAndSceneChooseWhereToStart) {
    VolleyRun run("prefs");
    run.Run("--seconds 0.5 --pref Level_For_Player=7 --pref Score=12");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    const auto summary = run.Summary();
    EXPECT_EQ(summary["level"], 7);
    EXPECT_EQ(summary["coins"], 12);
    EXPECT_GE(summary["scene"].get<int>(), 1) << "past the last scene a playable one is chosen";
    EXPECT_EQ(run.Events("Analytics.LevelStarted")[0]["args"][0], "Level_7");
}

TEST(HeadlessRun, BadInputGetsAClearMessageAndStatus2) {
    struct Case {
        const char* args;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"--seconds 1 --scene 99", "", "--scene 99"},
        {"--seconds 1 --dt 0", "", "--dt"},
        {"--seconds 1", "1 jump\n", "script.txt:1: unknown command 'jump'"},
    };
    for (const auto& c : cases) {
        VolleyRun run("bad");
        if (*c.script) run.Script(c.script);
        run.Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.Errors().find(c.message), std::string::npos) << run.Errors();
    }
}

TEST(HeadlessRun, QuitEndsTheRunAtItsTime) {
    VolleyRun run("quit");
    run.Script("0.5 quit\n");
    run.Run("");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    EXPECT_EQ(run.Summary()["frames"], 30);
}

}  // namespace
