/*
 * Runs the headless game through its command line and judges each run from outside, by exit
 * status, error text, traced events and closing summary. A test builds a VolleyRun, sets what it
 * needs (a script, a trace path or a data directory), calls Run once and then reads the results,
 * so settings have to come before Run. The tables build a new VolleyRun for each row. Status 0
 * goes with a run played to its end, 1 with broken level data or an output that fails while being
 * written, and 2 with input refused before play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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
    // Two loads have to be there before loads[1] is read. Scene 0 comes first, then the level,
    // whose load time is the zero point for the time checks below.
    ASSERT_GE(loads.size(), 2u);
    EXPECT_EQ(loads[0]["args"][0], 0);
    EXPECT_EQ(loads[1]["args"][0], 1) << "a fresh save opens level 1";
    const double levelStart = loads[1]["t"].get<double>();

    const auto started = run.Events("Analytics.LevelStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["args"][0], "Level_1");

    const auto shown = run.Events("PlayerShowAnimation.ShowAnimationComplete");
    ASSERT_EQ(shown.size(), 1u);
    // The intro ends one second after the level loads, give or take one frame at 60 a second plus
    // a millisecond of slack.
    EXPECT_NEAR(shown[0]["t"].get<double>() - levelStart, 1.0, 1.0 / 60 + 1e-3);

    const auto game = run.Events("GameStarter.GameStarted");
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0]["obj"], "StartTap");
    // The two bounds single out the tap at 2.6 s: a start at 1.0 s would come less than 2 s after
    // the load, and a start at 3.0 s would break the upper limit.
    EXPECT_GE(game[0]["t"].get<double>() - levelStart, 2.0);
    EXPECT_LT(game[0]["t"].get<double>(), 2.7);

    const auto summary = run.Summary();
    EXPECT_EQ(summary["scene"], 1);
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["outcome"], "playing");
    // 4 s at 60 frames a second is 240 frames.
    EXPECT_EQ(summary["frames"], 240);
}

TEST(HeadlessRun, PrefsAndSceneChooseWhereToStart) {
    VolleyRun run("prefs");
    run.Run("--seconds 0.5 --pref Level_For_Player=7 --pref Score=12");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    const auto summary = run.Summary();
    EXPECT_EQ(summary["level"], 7);
    EXPECT_EQ(summary["coins"], 12);
    // The exact scene is left open, so adding levels does not break the test; it only must not be
    // scene 0, the preloader.
    EXPECT_GE(summary["scene"].get<int>(), 1) << "past the last scene a playable one is chosen";
    const auto started = run.Events("Analytics.LevelStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["args"][0], "Level_7");
}

TEST(HeadlessRun, BadInputGetsAClearMessageAndStatus2) {
    struct Case {
        const char* args;
        const char* script;
        const char* trace;  // relative to the run's directory; empty: the usual one
        const char* message;
    };
    // Each row breaks one thing: an index out of range, a zero time step, an unknown script
    // command, a directory given as the script, an option that clashes with headless mode, and a
    // trace path in a directory this test does not create.
    const Case cases[] = {
        {"--seconds 1 --scene 99", "", "", "--scene 99 is past the last scene"},
        {"--seconds 1 --dt 0", "", "", "--dt"},
        {"--seconds 1", "1 jump\n", "", "script.txt:1: unknown command 'jump'"},
        {"--seconds 1 --script /", "", "", "cannot read the script '/'"},
        {"--seconds 1 --screenshot x.png --at 0.5", "", "", "cannot be used with --headless"},
        {"--seconds 1", "", "missing/trace.jsonl", "cannot write the trace file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        VolleyRun run("bad");
        // An empty string stands for "not set" here: its first character is the terminating zero,
        // so no script is written and the trace path keeps its default.
        if (*c.script) run.Script(c.script);
        if (*c.trace) run.tracePath = run.dir / c.trace;
        run.Run(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.Errors().find(c.message), std::string::npos) << run.Errors();
        // A default-built json is null, so this holds only when the run left no summary to read.
        EXPECT_EQ(run.Summary(), nlohmann::json()) << "no run was played";
    }
}

// An output that is not written whole fails the run: status 1, a message,
// and no summary line (a summary says the run was recorded).
TEST(HeadlessRun, AnOutputThatCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* name;
        const char* trace;  // the --trace path
        const char* extra;
        const char* message;
    };
    // On Linux /dev/full opens normally but refuses each write for lack of space. The failure
    // therefore comes while output is being written, not when the file is opened, which is why
    // these rows expect status 1 where an unopenable trace path gives 2.
    const Case cases[] = {
        {"a trace on a full disk", "/dev/full", "--seconds 1", "could not write the trace to '/dev/full'"},
        {"a trace on full standard output", "-", "--seconds 1 >/dev/full", "could not write the trace to standard output"},
        {"a summary on full standard output", "", "--seconds 0.1 >/dev/full", "could not write the summary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VolleyRun run("output");
        // The path is used as it stands and not joined to the run's directory, since "-" would
        // then name a file there instead of standard output. The last row keeps a writable trace,
        // so that its summary alone meets the full device.
        run.tracePath = *c.trace ? std::filesystem::path(c.trace) : run.dir / "trace.jsonl";
        run.Run(c.extra);
        EXPECT_EQ(run.exitCode, 1) << run.Errors();
        EXPECT_NE(run.Errors().find(c.message), std::string::npos) << run.Errors();
        EXPECT_EQ(run.Summary(), nlohmann::json());
    }
}

// Taps on a missing UI object are skipped and reported once per object,
// with a count, whatever their number.
TEST(HeadlessRun, SkippedTapsAreReportedOncePerObjectWithACount) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> messages;  // one part of each line, in order
    };
    std::string manyTaps, manyObjects;
    for (int i = 0; i < 3000; ++i) manyTaps += "0.5 tap @Nowhere\n";
    manyTaps += "0.75 tap @Elsewhere\n0.8 tap @Nowhere\n";
    for (int i = 0; i < 14; ++i) manyObjects += "0.5 tap @Missing" + std::to_string(i) + "\n0.5 tap @Missing" + std::to_string(i) + "\n";
    const Case cases[] = {
        {"one miss", "0.5 tap @Nowhere\n", {"script.txt:1: no UI object named 'Nowhere' in the scene at 0.5 s\n"}},
        {"many misses of two objects", manyTaps,
         {"script.txt:1: no UI object named 'Nowhere' in the scene at 0.5 s; 3001 taps on it were skipped, the last on line 3002\n",
          "script.txt:3001: no UI object named 'Elsewhere' in the scene at 0.75 s\n"}},
        {"many objects", manyObjects,
         {"script.txt:1: no UI object named 'Missing0'", "script.txt:3: no UI object named 'Missing1'",
          "script.txt:5: no UI object named 'Missing2'", "script.txt:7: no UI object named 'Missing3'",
          "script.txt:9: no UI object named 'Missing4'", "script.txt:11: no UI object named 'Missing5'",
          "script.txt:13: no UI object named 'Missing6'", "script.txt:15: no UI object named 'Missing7'",
          "script.txt:17: no UI object named 'Missing8'", "script.txt:19: no UI object named 'Missing9'",
          "script.txt: and 8 taps on 4 more UI objects that were not in the scene\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VolleyRun run("skipped");
        run.Script(c.script);
        run.Run("--seconds 1");
        ASSERT_EQ(run.exitCode, 0) << run.Errors();
        std::vector<std::string> lines;
        std::istringstream in(run.Errors());
        // getline drops the line break, so it is put back. An expected text ending in a break then
        // has to match the very end of its line, which shows that a single miss carries no count.
        for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
        // Equal sizes are needed before the two lists are walked by one index, and they also rule
        // out extra lines of error text.
        ASSERT_EQ(lines.size(), c.messages.size()) << run.Errors();
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(c.messages[i]), std::string::npos) << lines[i];
    }
}

// A copy of the shipped data with one file edited: the run stops before
// play with status 1 and a message naming the file and the place.
TEST(HeadlessRun, BrokenLevelDataGetsStatus1AndNamesTheFile) {
    struct Case {
        const char* name;
        const char* file;
        const char* find;     // none: `replace` is the whole file
        const char* replace;
        const char* message;
    };
    // The first row adds a property with a bad value, and its message points into the JSON by
    // component index. The second leaves the preloader as the sole scene. The third doubles the
    // opening brace, so parsing itself fails.
    const Case cases[] = {
        {"a negative arrow damage", "prefabs/DefaultArrow.json", "\"type\": \"DamageDealer\",",
         "\"type\": \"DamageDealer\", \"_damage\": -1,", "prefabs/DefaultArrow.json: /components/3/_damage"},
        {"a build list without a level", "scenes/build.json", nullptr,
         R"({"layers": {"UI": 5, "Wall": 8, "Enemy": 9, "Player": 10}, "scenes": ["Preloader.json"]})",
         "scenes/build.json: /scenes"},
        {"a scene that is not JSON", "scenes/Level1.json", "{", "{{", "scenes/Level1.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VolleyRun run("broken");
        run.data = run.dir / "data";
        // Without an overwrite option the copy throws on a file that already exists, so the target
        // has to be fresh for each row.
        std::filesystem::copy(VOLLEY_SHIPPED_DATA_DIR, run.data, std::filesystem::copy_options::recursive);
        std::string text;
        {
            std::ifstream in(run.data / c.file);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (c.find) {
            const size_t at = text.find(c.find);
            // Stops when the shipped file has changed and the edit no longer applies; replace
            // would throw on npos.
            ASSERT_NE(at, std::string::npos) << c.file << " no longer holds " << c.find;
            text.replace(at, std::string(c.find).size(), c.replace);
        } else {
            text = c.replace;
        }
        // The temporary stream is flushed and closed at the end of this statement, so the game
        // reads the whole edited file.
        std::ofstream(run.data / c.file) << text;
        run.Run("--seconds 5");
        EXPECT_EQ(run.exitCode, 1);
        // The expected path starts with the copy's directory, so a message about the shipped data
        // would not pass.
        EXPECT_NE(run.Errors().find("volley: level data: " + run.data.string() + "/" + c.message), std::string::npos)
            << run.Errors();
    }
}

// Coins collected in a level reach the save as the run ends and its scene
// goes; the summary is of that save, not of the one before it.
TEST(HeadlessRun, SummaryGivesTheSaveTheRunLeaves) {
    VolleyRun run("summary");
    run.Run("--autoplay --seconds 30");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    std::ifstream in(run.dir / "save" / "prefs.json");
    ASSERT_TRUE(in) << "nothing saved";
    const auto saved = nlohmann::json::parse(in);
    const auto summary = run.Summary();
    // A missing score counts as 0 and fails here; otherwise the comparison below could pass with
    // no coins on either side.
    ASSERT_GT(saved.value("Score", 0), 0) << "the bot collects coins in 30 s: " << saved;
    EXPECT_EQ(summary["coins"], saved["Score"]);
    // A save that holds no level number stands for level 1.
    EXPECT_EQ(summary["level"], saved.value("Level_For_Player", 1));
}

TEST(HeadlessRun, QuitEndsTheRunAtItsTime) {
    VolleyRun run("quit");
    run.Script("0.5 quit\n");
    // No length is given, so the script's quit is what ends the run: 0.5 s at 60 frames a second
    // is 30 frames.
    run.Run("");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    EXPECT_EQ(run.Summary()["frames"], 30);
}

}  // namespace
