#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunVolley.h"

namespace {

using testing_support::VolleyRun;

int FrameOf(const nlohmann::json& event) { return event["f"].get<int>(); }
double TimeOf(const nlohmann::json& event) { return event["t"].get<double>(); }

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

nlohmann::json SavedPrefs(const VolleyRun& run) {
    std::ifstream in(run.dir / "save" / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// A coin's pop, wait and flight to the counter, and the chest's rise, lid
// and wait, each well inside this much game time after the kill that made it.
constexpr double RewardInFlight = 2.5;

TEST(AutoplayRun, FromAFreshSaveTheBotWinsLevelOneAndLevelTwoOpensWithItsCoinsSaved) {
    VolleyRun run("bot-level1");
    run.Run("--autoplay --report --seconds 75");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();

    const auto won = run.Events("EnemiesList.NoMoreEnemies");
    ASSERT_GE(won.size(), 1u) << "level 1 was not won in 75 s";
    EXPECT_TRUE(run.Events("PlayerHealth.Dead").empty());
    const auto loads = run.Events("Scene.Load");
    ASSERT_GE(loads.size(), 3u);
    const int winFrame = FrameOf(won[0]), nextLoad = FrameOf(loads[2]);
    EXPECT_EQ(loads[2]["args"][0], 2) << "level 2 plays in the scene after the first";
    const auto started = run.Events("Analytics.LevelStarted");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]["args"][0], "Level_2");
    EXPECT_EQ(SavedPrefs(run)["Level_For_Player"], 2);

    // Every coin of level 1 is in the save as level 2 opens (a fresh save
    // has none, and level 1 brings too few to buy anything).
    int coins = 0, savedAtLoad = -1;
    for (const auto& line : run.trace) {
        if (FrameOf(line) > nextLoad) break;
        if (line["ev"] == "Bus.AddScore") ++coins;
        if (line["ev"] == "Prefs.Set" && line["args"][0] == "Score") savedAtLoad = line["args"][1];
    }
    EXPECT_GT(coins, 0);
    EXPECT_EQ(savedAtLoad, coins);

    // After the win nothing new comes: no enemy, no kill, and only the coins
    // and the chest the last kills set going.
    for (const auto& line : run.trace) {
        const int f = FrameOf(line);
        if (f <= winFrame || f >= nextLoad) continue;
        const std::string ev = line["ev"];
        SCOPED_TRACE(line.dump());
        EXPECT_NE(ev, "EnemiesSpawner.EnemySpawned");
        EXPECT_NE(ev, "Enemy.IsDead");
        EXPECT_NE(ev, "UIScreenSwitcher.PowerUpsScreen") << "a chest that opens after the win offers nothing";
        if (ev == "Bus.AddScore" || ev == "Bus.ChestOpen") {
            EXPECT_LT(TimeOf(line) - TimeOf(won[0]), RewardInFlight);
        }
    }
    const auto report = Lines(run.out, "level ");
    ASSERT_GE(report.size(), 1u) << run.out;
    EXPECT_EQ(report[0].rfind("level 1 (scene 1): won in ", 0), 0u) << report[0];
    EXPECT_NE(report[0].find("; coins " + std::to_string(coins) + ";"), std::string::npos) << report[0];
}

TEST(AutoplayRun, ALossReloadsTheSameSceneWithoutALevelStartedReport) {
    VolleyRun run("never-fires");
    // Starts, never fires, and retries as soon as the button takes a tap.
    std::string script = "2.5 tap @StartTap\n";
    for (int tenth = 30; tenth < 600; tenth += 5) script += std::to_string(tenth / 10.0) + " tap @RetryButton\n";
    run.Script(script);
    run.Run("--report --seconds 60");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();

    const auto dead = run.Events("PlayerHealth.Dead");
    ASSERT_EQ(dead.size(), 1u) << "the ballista is struck down once in 60 s";
    const auto loads = run.Events("Scene.Load");
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[2]["args"], loads[1]["args"]);
    EXPECT_GT(FrameOf(loads[2]), FrameOf(dead[0]));
    const auto started = run.Events("Analytics.LevelStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_LT(FrameOf(started[0]), FrameOf(loads[1]));
    EXPECT_EQ(SavedPrefs(run)["Level_For_Player"], nullptr) << "nothing was won, so nothing was stored";
    const auto report = Lines(run.out, "level ");
    ASSERT_EQ(report.size(), 1u) << run.out;
    EXPECT_EQ(report[0].rfind("level 1 (scene 1): lost in ", 0), 0u) << report[0];
    EXPECT_NE(report[0].find("; health 0/10"), std::string::npos) << report[0];
}

// A copy of the shipped data whose build list holds `levels` scenes of one
// enemy per wave after the preloader.
std::filesystem::path TinyLevels(const std::filesystem::path& dir, int levels) {
    const std::filesystem::path shipped = VOLLEY_SHIPPED_DATA_DIR;
    std::filesystem::copy(shipped, dir, std::filesystem::copy_options::recursive);
    nlohmann::json level = nlohmann::json::parse(std::ifstream(shipped / "scenes" / "Level1.json"));
    std::function<void(nlohmann::json&)> shrink = [&](nlohmann::json& object) {
        if (object.contains("components"))
            for (auto& c : object["components"])
                if (c["type"] == "EnemiesSpawner") {
                    c["_maxEnemiesCount"] = 1;
                    c["_spawnDelay"] = 1.0;
                }
        if (object.contains("children"))
            for (auto& child : object["children"]) shrink(child);
    };
    for (auto& object : level["objects"]) shrink(object);
    nlohmann::json build = nlohmann::json::parse(std::ifstream(shipped / "scenes" / "build.json"));
    build["scenes"] = nlohmann::json::array({"Preloader.json"});
    for (int i = 1; i <= levels; ++i) {
        const std::string name = "Tiny" + std::to_string(i) + ".json";
        std::ofstream(dir / "scenes" / name) << level.dump(1);
        build["scenes"].push_back(name);
    }
    std::ofstream(dir / "scenes" / "build.json") << build.dump(1);
    return dir;
}

TEST(AutoplayRun, WinningTheLastSceneOpensARandomLevelSceneWithTheNextLevelNumber) {
    std::set<int> chosen;
    for (const char* seed : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        VolleyRun run(std::string("last-scene-") + seed);
        run.data = TinyLevels(run.dir / "data", 3);
        run.Run(std::string("--autoplay --report --seconds 30 --pref Level_For_Player=3 --seed ") + seed);
        ASSERT_EQ(run.exitCode, 0) << run.Errors();
        const auto loads = run.Events("Scene.Load");
        ASSERT_GE(loads.size(), 3u) << "the last level was not won in 30 s";
        EXPECT_EQ(loads[1]["args"][0], 3) << "level 3 is the last scene";
        const int next = loads[2]["args"][0];
        EXPECT_GE(next, 1) << "never the preloader";
        EXPECT_LE(next, 3);
        chosen.insert(next);
        const auto started = run.Events("Analytics.LevelStarted");
        ASSERT_GE(started.size(), 2u);
        EXPECT_EQ(started[0]["args"][0], "Level_3");
        EXPECT_EQ(started[1]["args"][0], "Level_4");
        const auto report = Lines(run.out, "level ");
        ASSERT_GE(report.size(), 1u) << run.out;
        EXPECT_EQ(report[0].rfind("level 3 (scene 3): won in ", 0), 0u) << report[0];
    }
    EXPECT_GE(chosen.size(), 2u) << "the seed chooses the scene";
}

// The bot needs no focus: a pause (the window lost it) is tapped away after
// a human moment, and the tap is not the game's.
TEST(AutoplayRun, ThePauseOfALostFocusIsTappedAwayAndPlayGoesOn) {
    VolleyRun run("bot-pause");
    run.Script("1.5 blur\n");
    run.Run("--autoplay --seconds 12");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    const auto paused = run.Events("App.Pause"), resumed = run.Events("App.Resume");
    ASSERT_EQ(paused.size(), 1u);
    ASSERT_EQ(resumed.size(), 1u) << "the bot never came back";
    // The trace's clock is the game's, which stands still while away: the
    // frames the game did not run are the time the bot took to come back.
    EXPECT_EQ(resumed[0]["f"], paused[0]["f"]);
    const int away = 12 * 60 - run.Summary()["frames"].get<int>();
    EXPECT_GE(away, 24) << "a human moment of 0.4 s at least";
    EXPECT_LE(away, 55) << "a human moment of 0.9 s at most";
    const auto started = run.Events("GameStarter.GameStarted");
    ASSERT_EQ(started.size(), 1u) << "play went on";
    EXPECT_GT(started[0]["rt"].get<double>(), resumed[0]["rt"].get<double>());
    EXPECT_FALSE(run.Events("Shooter.Shoot").empty());
}

TEST(AutoplayRun, OneSeedPlaysOneGame) {
    std::vector<std::vector<nlohmann::json>> traces;
    for (const char* seed : {"7", "7", "8"}) {
        VolleyRun run(std::string("seeded-") + std::to_string(traces.size()));
        run.Run(std::string("--autoplay --seconds 30 --seed ") + seed);
        ASSERT_EQ(run.exitCode, 0) << run.Errors();
        ASSERT_FALSE(run.Events("Shooter.Shoot").empty()) << "the bot fired";
        traces.push_back(run.trace);
    }
    EXPECT_TRUE(traces[0] == traces[1]) << "the same seed gives the same trace";
    EXPECT_FALSE(traces[0] == traces[2]) << "another seed plays another game";
}

// The bot only taps: its taps, played back as a script on the objects they
// reached, give the same game. Each tap shows in its frame as the start tap,
// a press on the input panel or a button's click.
TEST(AutoplayRun, TheBotsTapsPlayedAsAScriptGiveTheSameGame) {
    VolleyRun bot("bot-taps");
    bot.Run("--autoplay --seconds 60 --seed 3");
    ASSERT_EQ(bot.exitCode, 0) << bot.Errors();
    std::ostringstream script;
    script.precision(10);
    int taps = 0;
    for (const auto& line : bot.trace) {
        const std::string ev = line["ev"];
        if (ev != "GameStarter.GameStarted" && ev != "UIInputPanel.PointerDown" && ev != "Button.Click") continue;
        // Due within the frame the bot tapped before: half a frame before its end.
        script << line["rt"].get<double>() - 0.5 / 60 << " tap @" << line["obj"].get<std::string>() << "\n";
        ++taps;
    }
    ASSERT_GT(taps, 10);
    VolleyRun replay("bot-taps-replayed");
    replay.Script(script.str());
    replay.Run("--seconds 60 --seed 3");
    ASSERT_EQ(replay.exitCode, 0) << replay.Errors();
    ASSERT_EQ(replay.trace.size(), bot.trace.size());
    for (size_t i = 0; i < bot.trace.size(); ++i) ASSERT_EQ(replay.trace[i], bot.trace[i]) << "line " << i + 1;
}

}  // namespace
