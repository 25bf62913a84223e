// A game played by hand in the window records itself; the headless runner
// replays the record and checks it gave the same run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/platform/FrameLoop.h"
#include "app/platform/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "tests/support/RunVolley.h"

namespace {

using testing_support::ShellQuote;
using testing_support::VolleyRun;

// Reads the whole file at once. One that cannot be opened gives an empty string, not an error, so
// it shows up only in the checks on the text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One JSON value per line, in file order. A malformed or blank line makes parse throw, which fails
// the test; a missing file gives an empty list.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Adds the comparison's bool as 0 or 1. Each line has to hold "ev", since [] on a const json does
// not insert a missing key.
size_t Count(const std::vector<nlohmann::json>& trace, const std::string& ev) {
    size_t n = 0;
    for (const auto& line : trace) n += line["ev"] == ev;
    return n;
}

// A player at a window: the mouse on the start area, then away from the
// window for a while, back with a click, and a few shots; the display's
// frames are of uneven length, as a real one's are.
class HandPlayed : public ::testing::Test {
protected:
    // Plays the game once for the whole suite; the tests then only read the files it leaves in
    // dir. Two sessions run one after the other on the same save folder: the first leaves a save
    // behind, the second is recorded.
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time apart, and the folder is
        // cleared first in case an earlier process had the same id.
        dir = std::filesystem::temp_directory_path() / ("volley-replay-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "save");
        Options options;
        options.dataDir = VOLLEY_SHIPPED_DATA_DIR;
        options.saveDir = (dir / "save").string();
        std::ostringstream errors;
        {
            // A save from an earlier game: the record names it.
            options.prefs = {{"HealthLevel", 1}};
            // Lives in its own block so that it is finished and destroyed before the next session
            // starts on the same save folder.
            GameSession earlier(options, errors);
            earlier.Start();
            earlier.Finish();
        }
        // Replaces the earlier prefs instead of adding to them, so HealthLevel can reach the
        // second session only through the save. That is why the record is expected to hold `saved
        // HealthLevel=1` but `pref Score=50`.
        options.prefs = {{"Score", 50}};
        options.seed = 7;
        // Set only now, so that the earlier session writes neither a record nor a trace.
        options.record = (dir / "rec.txt").string();
        options.trace = (dir / "hand.jsonl").string();
        GameSession session(options, errors);
        session.Start();
        HeadlessPlatform platform({540, 960});
        FrameLoop loop(platform, session, options.dt);
        // The five lengths average 0.0166 s, close to the 1/60 s of options.dt, but none equals
        // it, so display frames and game frames drift against each other.
        const double steps[] = {0.011, 0.019, 0.016, 0.023, 0.014};
        int step = 0;
        // Moves the platform's clock and steps the loop until the time is up, overshooting by less
        // than one step. The step counter lives outside, so the uneven pattern runs on from one
        // call to the next. A failed ASSERT leaves only the lambda, not the whole setup.
        auto playFor = [&](double seconds) {
            const double end = platform.Now() + seconds;
            while (platform.Now() < end) {
                platform.Advance(steps[step++ % 5]);
                ASSERT_TRUE(loop.Step());
            }
        };
        auto click = [&](const std::string& name) {
            float x = 0.f, y = 0.f;
            ASSERT_TRUE(session.CentreOf(name, x, y)) << name;
            // CentreOf gives canvas coordinates while the platform takes pointer positions on the
            // screen, so the point is converted through the last of the sorted canvases.
            const glm::vec2 screen =
                engine::CanvasRegistry::Of(session.context()).SortedCanvases().back()->CanvasToScreen({x, y});
            // Press and release are about six display frames apart, so they do not arrive together
            // in one frame.
            platform.QueuePointer({PointerEvent::Kind::Press, screen, 0});
            playFor(0.1);
            platform.QueuePointer({PointerEvent::Kind::Release, screen, 0});
            playFor(0.05);
        };
        playFor(3.0);
        click("StartTap");
        playFor(1.0);
        platform.LoseFocus();
        playFor(2.0);
        click("InputPanel");  // brings the game back; not a shot
        for (int i = 0; i < 4; ++i) {
            click("InputPanel");
            playFor(0.6);
        }
        // The quit is only queued here; the next Step sees it and returns false. Finish comes
        // after the last step, and the tests read the record and the trace that it leaves.
        platform.RequestQuit();
        EXPECT_FALSE(loop.Step());
        session.Finish();
        ASSERT_EQ(errors.str(), "");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    static std::string Record() { return ReadFile(dir / "rec.txt"); }
    // Gives the 1-based number of the first `expect` line, or 0 if there is none, to match the
    // line number in the error message.
    static int ExpectLine(const std::string& record) {
        std::istringstream in(record);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.rfind("expect ", 0) == 0) return number;
        }
        return 0;
    }

    // Static because the suite's setup and teardown are static, and so that the tests share one
    // folder; inline lets it be defined inside the class.
    static inline std::filesystem::path dir;
};

TEST_F(HandPlayed, TheRecordReplaysHeadlessToTheSameTrace) {
    const auto hand = ReadTrace(dir / "hand.jsonl");
    // The game really was played: started, paused, resumed and shot at.
    EXPECT_EQ(Count(hand, "GameStarter.GameStarted"), 1u);
    EXPECT_EQ(Count(hand, "App.Pause"), 1u);
    EXPECT_EQ(Count(hand, "App.Resume"), 1u);
    EXPECT_GE(Count(hand, "Shooter.Shoot"), 1u);
    const std::string record = Record();
    // The fragments end in a newline so that a longer value cannot match. Those with a leading
    // space follow a time, which is left open.
    for (const char* line : {"seed 7\n", "saved HealthLevel=1\n", "pref Score=50\n", " screen 540 960\n", " blur\n"})
        EXPECT_NE(record.find(line), std::string::npos) << line << " in\n" << record;

    VolleyRun replay("replay");
    // The record itself is the script and no options are given: seed, prefs and the expected
    // result all come from its own lines.
    replay.Script(record);
    replay.Run("");
    ASSERT_EQ(replay.exitCode, 0) << replay.Errors();
    // Sizes first, so that the loop cannot index past the replayed trace. The loop then stops at
    // the first differing line, as the later ones would mostly follow from it.
    ASSERT_EQ(replay.trace.size(), hand.size());
    for (size_t i = 0; i < hand.size(); ++i) ASSERT_EQ(replay.trace[i], hand[i]) << "trace line " << i + 1;
}

TEST_F(HandPlayed, AnEditedRecordReportsTheMismatch) {
    struct Case {
        const char* edit;
        std::function<std::string(const std::string&)> change;
        const char* difference;
    };
    // The first edit removes only the first press or release, together with the newline before it,
    // so the start button gets a release without its press and the lines below move up by one. The
    // last puts a 1 before the recorded count, turning 500 into 1500, so the message must say
    // `recorded 1`.
    const Case cases[] = {
        {"the start tap left out",
         [](const std::string& r) { return std::regex_replace(r, std::regex(R"(\n[0-9.]+ (press|release) [^\n]*)"), "", std::regex_constants::format_first_only); },
         "trace "},
        {"another seed", [](const std::string& r) { return std::regex_replace(r, std::regex("seed 7"), "seed 8"); },
         "trace "},
        {"another frame count",
         [](const std::string& r) { return std::regex_replace(r, std::regex("frames=([0-9]+)"), "frames=1$1"); },
         ", recorded 1"},
    };
    for (const Case& c : cases) {
        VolleyRun replay("edited");
        const std::string edited = c.change(Record());
        // Guards the patterns: if one no longer matched the record's format, the replay would run
        // unedited.
        ASSERT_NE(edited, Record()) << c.edit;
        replay.Script(edited);
        replay.Run("");
        EXPECT_EQ(replay.exitCode, 3) << c.edit;
        const std::string errors = replay.Errors();
        // The line number is looked up in the edited text, since an edit can move the `expect`
        // line.
        EXPECT_NE(errors.find("script.txt:" + std::to_string(ExpectLine(edited)) + ": the replay does not match the record: "),
                  std::string::npos)
            << c.edit << ": " << errors;
        EXPECT_NE(errors.find(c.difference), std::string::npos) << c.edit << ": " << errors;
    }
}

TEST_F(HandPlayed, BadRecordsAndOptionsAreRefusedNamingTheLine) {
    struct Case {
        const char* what;
        std::string appended;
        std::string options;
        const char* message;
    };
    const Case cases[] = {
        {"a broken line", "12 tap 5\n", "", "script.txt:"},
        {"a seed that is not the recorded one", "", "--seed 9", "script.txt' sets it (line 2) to another value"},
        {"the recorded seed again", "", "--seed 7", nullptr},
        // The bot's taps would join the recorded ones.
        {"the bot on a record", "", "--autoplay", "--autoplay cannot be used with the record '"},
    };
    const std::string record = Record();
    const int lines = static_cast<int>(std::count(record.begin(), record.end(), '\n'));
    for (const Case& c : cases) {
        VolleyRun replay("bad");
        replay.Script(record + c.appended);
        replay.Run(c.options);
        const std::string errors = replay.Errors();
        if (!c.message) {
            EXPECT_EQ(replay.exitCode, 0) << c.what << ": " << errors;
            continue;
        }
        EXPECT_EQ(replay.exitCode, 2) << c.what;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
        if (!c.appended.empty()) {
            EXPECT_NE(errors.find("script.txt:" + std::to_string(lines + 1) + ": expected 'tap <x> <y>' with two numbers"),
                      std::string::npos)
                << errors;
        }
    }
}

// A record cut short by hand still plays, but its exit status of 0 must not
// read as a match; a plain script checks nothing and says nothing.
TEST_F(HandPlayed, ARecordWithoutItsExpectLineSaysNothingWasChecked) {
    const std::string cut = std::regex_replace(Record(), std::regex("expect [^\n]*\n"), "");
    ASSERT_NE(cut, Record());
    VolleyRun replay("no-expect");
    replay.Script(cut);
    replay.Run("");
    EXPECT_EQ(replay.exitCode, 0);
    EXPECT_NE(replay.Errors().find("script.txt: the record has no 'expect' line, so nothing was checked\n"),
              std::string::npos)
        << replay.Errors();

    VolleyRun plain("plain-script");
    plain.Script("1 tap 10 10\n2 quit\n");
    plain.Run("");
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.Errors(), "");
}

// A data folder and a pref key that are no plain words (a space, '#', a
// quote, a newline) are recorded so that the replay reads them as they were.
TEST(Record, AwkwardFoldersAndKeysReplayAsRecorded) {
    VolleyRun run("awkward");
    const std::filesystem::path data = run.dir / "my data #1 \"x\"";
    std::filesystem::create_directory_symlink(VOLLEY_SHIPPED_DATA_DIR, data);
    run.data = data;
    run.Script("1 tap @StartTap\n");
    run.Run("--seconds 2 --pref " + ShellQuote(std::string("a key #1\n\"q\"=3")) + " --record " +
            ShellQuote(run.dir / "rec.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    const std::string record = ReadFile(run.dir / "rec.txt");
    EXPECT_NE(record.find("pref \"a key #1\\n\\\"q\\\"\"=3\n"), std::string::npos) << record;

    // Replayed on the shipped data: the record's folder must read back
    // whole to be taken for the same one.
    VolleyRun replay("awkward-replay");
    replay.Script(record);
    replay.Run("");
    EXPECT_EQ(replay.exitCode, 0) << replay.Errors();
    EXPECT_EQ(replay.Errors(), "");
    EXPECT_EQ(replay.trace, run.trace);
}

// Away from the game (`blur`) nothing moves on; the tap that comes back is
// not the game's, the next one is.
TEST(Pause, NoGameTimePassesWhilePausedAndTheResumingTapIsNotDelivered) {
    VolleyRun run("pause");
    run.Script("3 blur\n5 tap @StartTap\n5.5 tap @StartTap\n");
    // The blur comes at 3 s, the tap at 5 s only resumes the game, and the tap at 5.5 s starts it.
    run.Run("--seconds 6 --record " + ShellQuote(run.dir / "rec.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.Errors();

    // Without a pause the index ends at the trace's size, and the assertion below fails before
    // anything is indexed.
    size_t pause = 0;
    for (; pause < run.trace.size() && run.trace[pause]["ev"] != "App.Pause"; ++pause) {
    }
    ASSERT_LT(pause + 1, run.trace.size());
    const auto& paused = run.trace[pause];
    const auto& resumed = run.trace[pause + 1];
    // Resume has to be the very next trace line, in the same frame and at the same time: two
    // seconds of the script went by, but no frame ran between them.
    EXPECT_EQ(resumed["ev"], "App.Resume");
    EXPECT_EQ(resumed["f"], paused["f"]);
    EXPECT_EQ(resumed["rt"], paused["rt"]);
    EXPECT_NEAR(paused["rt"].get<double>(), 3.0, 1.0 / 60 + 1e-3);

    const auto started = run.Events("GameStarter.GameStarted");
    ASSERT_EQ(started.size(), 1u);
    // The second tap, 0.5 s of game time after the game came back.
    EXPECT_NEAR(started[0]["rt"].get<double>(), 3.5, 1.0 / 60 + 1e-3);
    // Six seconds of the run, two of them away.
    EXPECT_NEAR(run.Summary()["frames"].get<double>(), 240.0, 1.0);

    // A headless run records too, and its record replays.
    VolleyRun replay("pause-replay");
    replay.Script(ReadFile(run.dir / "rec.txt"));
    replay.Run("");
    EXPECT_EQ(replay.exitCode, 0) << replay.Errors();
    // The traces are compared whole, so a pause must be recorded and replayed without shifting a
    // single event.
    EXPECT_EQ(replay.trace, run.trace);
}

// One path lies in a folder that does not exist, the other is the run's own folder. The empty
// trace shows that the refusal came before the first frame.
TEST(Record, AFileThatCannotBeWrittenIsRefusedBeforeThePlay) {
    const std::pair<const char*, const char*> cases[] = {
        {"missing/rec.txt", "cannot write the record '"},
        {".", "it is a directory"},
    };
    for (const auto& [path, message] : cases) {
        VolleyRun run("record-path");
        run.Run("--seconds 1 --record " + ShellQuote(run.dir / path));
        EXPECT_EQ(run.exitCode, 2) << path;
        EXPECT_NE(run.Errors().find(message), std::string::npos) << path << ": " << run.Errors();
        EXPECT_TRUE(run.trace.empty()) << path;
    }
}

}  // namespace
