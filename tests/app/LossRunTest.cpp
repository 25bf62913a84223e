#include <gtest/gtest.h>

#include "tests/app/EnemyLevelData.h"
#include "tests/support/RunVolley.h"

namespace {

using testing_support::VolleyRun;

double TimeOf(const nlohmann::json& event) { return event["t"].get<double>(); }

// Enemies walk up to a ballista that never fires and strike it down; the
// retry button takes no tap while the loss screen fades in and reloads the
// level after a later one.
TEST(LossRun, TheLossScreenComesTwoSecondsAfterTheDeathAndItsRetryWaitsForTheFadeIn) {
    VolleyRun run("loss");
    run.data = run.dir / "data";
    testing_support::WriteEnemyLevelData(run.data, 6, 6.f);
    // A first run finds when the loss screen comes, so that the taps can be
    // placed within and after its fade-in.
    run.Script("2.5 tap @StartTap\n");
    run.Run("--seconds 40");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    const auto firstShow = run.Events("UIScreenSwitcher.LoseScreen");
    ASSERT_EQ(firstShow.size(), 1u) << "the player dies within 40 s";
    const double shownAt = firstShow[0]["rt"].get<double>();

    VolleyRun retry("loss-retry");
    retry.data = run.data;
    retry.Script("2.5 tap @StartTap\n" + std::to_string(shownAt + 0.25) + " tap @RetryButton\n" +
                 std::to_string(shownAt + 1.0) + " tap @RetryButton\n");
    retry.Run("--seconds " + std::to_string(shownAt + 3.0));
    ASSERT_EQ(retry.exitCode, 0) << retry.Errors();

    const auto dead = retry.Events("PlayerHealth.Dead");
    ASSERT_EQ(dead.size(), 1u);
    const auto disabled = retry.Events("UIScreenSwitcher.DisableInputScreen");
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0]["f"], dead[0]["f"]) << "the fire input goes in the frame of the death";

    std::vector<nlohmann::json> loseShows;
    for (const auto& e : retry.Events("Screen.Show"))
        if (e["obj"] == "UILoseScreen") loseShows.push_back(e);
    ASSERT_EQ(loseShows.size(), 1u);
    EXPECT_NEAR(TimeOf(loseShows[0]) - TimeOf(dead[0]), 2.0, 1.0 / 60 + 1e-3) << "2 s of game time later";

    const auto clicks = retry.Events("Button.Click");
    ASSERT_EQ(clicks.size(), 1u) << "the tap in the first half second reaches nothing";
    EXPECT_EQ(clicks[0]["obj"], "RetryButton");
    EXPECT_GT(TimeOf(clicks[0]) - TimeOf(loseShows[0]), 0.5);

    const auto finished = retry.Events("Analytics.LevelFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["args"], nlohmann::json::array({false, 0.0, "Level_1"}));
    const auto loads = retry.Events("Scene.Load");
    ASSERT_EQ(loads.size(), 3u) << "the preloader, the level, and the level again";
    EXPECT_EQ(loads[2]["args"][0], 1);
    EXPECT_NEAR(TimeOf(loads[2]) - TimeOf(finished[0]), 0.5, 1.0 / 60 + 1e-3);
}

}  // namespace
