/*
 * Runs command lines through ParseOptions and checks the three things it hands back: an optional
 * Options, a message and an exit code. Each test goes through the Parse helper, which supplies the
 * program name. An accepted line yields Options whose fields are then compared. A refused line
 * yields none, with code 2 and a message starting "volley: "; help also yields none, but with code
 * 0. The tests share no state, and the one that needs files makes its own temporary folder and
 * removes it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"

namespace {

// The list is taken by value so that the program name can be put in front as argv[0]. The array
// has no null after its last entry, so only the count marks its end. The pointers are borrowed:
// the strings behind them must outlive the call.
std::optional<Options> Parse(std::vector<const char*> args, std::string& message, int& code) {
    args.insert(args.begin(), "volley");
    return ParseOptions(static_cast<int>(args.size()), args.data(), message, code);
}

TEST(Options, ReadsEveryOption) {
    std::string message;
    int code = -1;
    // --screenshot has to stay off this line, because it is refused beside --headless and beside
    // --record. --report is accepted only because --headless is here too, and the two --pref keys
    // differ because a repeated key is refused.
    auto o = Parse({"--headless", "--data", VOLLEY_SHIPPED_DATA_DIR, "--save-dir", "s", "--seed", "7", "--dt", "0.02", "--seconds", "3",
                    "--script", "x.txt", "--trace", "-", "--scene", "2", "--pref", "Score=5", "--pref", "HealthLevel=-1",
                    "--autoplay", "--report", "--record", "r.txt"},
                   message, code);
    // An assertion rather than an expectation, since the lines below dereference the result.
    ASSERT_TRUE(o) << message;
    EXPECT_EQ(o->record, "r.txt");
    // What was given, for a replay to tell a contradiction from a default.
    for (const char* given : {"--seed", "--dt", "--scene", "--pref", "--data", "--record"})
        EXPECT_EQ(o->given.count(given), 1u) << given;
    // The window has a default size, yet an option that was not typed must not be counted as
    // given.
    EXPECT_EQ(o->given.count("--size"), 0u);
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->autoplay);
    EXPECT_TRUE(o->report);
    EXPECT_EQ(o->dataDir, VOLLEY_SHIPPED_DATA_DIR);
    EXPECT_EQ(o->saveDir, "s");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_DOUBLE_EQ(*o->seconds, 3.0);
    EXPECT_EQ(o->script, "x.txt");
    EXPECT_EQ(o->trace, "-");
    EXPECT_EQ(o->scene, 2);
    // Stops the test here if the count is wrong, so that the indexing below stays in range. The
    // prefs keep the order of the command line.
    ASSERT_EQ(o->prefs.size(), 2u);
    EXPECT_EQ(o->prefs[0], (std::pair<std::string, int32_t>{"Score", 5}));
    EXPECT_EQ(o->prefs[1].second, -1);
}

TEST(Options, DefaultsRunAtSixtyFramesUntilToldToQuit) {
    std::string message;
    int code = -1;
    auto o = Parse({}, message, code);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->autoplay);
    EXPECT_FALSE(o->report);
    EXPECT_FLOAT_EQ(o->dt, 1.f / 60.f);
    // Empty rather than zero: without --seconds there is no time limit at all.
    EXPECT_FALSE(o->seconds);
    EXPECT_EQ(o->scene, 0);
}

TEST(Options, BadInputIsRefusedWithExitStatus2AndAMessageNamingTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "abc"}, "--dt"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--scene", "-3"}, "--scene"},
        {{"--pref", "Score"}, "--pref"},
        {{"--pref", "=5"}, "--pref"},
        {{"--pref", "Score=5.5"}, "--pref"},
        {{"--pref", "Score=99999999999"}, "--pref"},
        // Its record would hold the key twice, which a replay refuses.
        {{"--pref", "Score=1", "--pref", "Coins=2", "--pref", "Score=3"}, "--pref Score is given twice"},
        {{"--bogus"}, "--bogus"},
        {{"--seed", "-1"}, "--seed"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at"},
        {{"--dt"}, "--dt"},
        {{"--record", ""}, "--record needs the path"},
        {{"--record", "r.txt", "--screenshot", "a.png", "--at", "1"}, "--record cannot be used with --screenshot"},
        // Nothing is drawn headless: the run would end without its picture.
        {{"--headless", "--screenshot", "a.png", "--at", "1"}, "cannot be used with --headless"},
        // NaN passes range checks; neither it nor an infinity is a time.
        {{"--seconds", "nan"}, "--seconds: expected a finite number"},
        {{"--seconds", "inf"}, "--seconds: expected a finite number"},
        {{"--dt", "nan"}, "--dt: expected a finite number"},
        {{"--dt", "-inf"}, "--dt: expected a finite number"},
        {{"--screenshot", "a.png", "--at", "nan"}, "--at: expected a finite number"},
        {{"--screenshot", "a.png", "--at", "infinity"}, "--at: expected a finite number"},
        // Too many frames to run for one picture.
        {{"--screenshot", "a.png", "--at", "1e6"}, "--at 1e+06 is 5999999"},
        {{"--screenshot", "a.png", "--at", "601"}, "at most 36000 frames"},
        {{"--screenshot", "a.png", "--at", "10", "--dt", "0.0001"}, "frames of --dt 0.0001 s"},
        // An empty path would quietly mean the default.
        {{"--save-dir", ""}, "--save-dir needs a folder"},
        {{"--screenshot", "", "--at", "1"}, "--screenshot needs the path"},
        {{"--size", "540"}, "--size 540: expected WIDTHxHEIGHT"},
        {{"--size", "540x"}, "--size 540x: expected"},
        {{"--size", "0x960"}, "each 16 to 4096"},
        {{"--size", "540x99999"}, "each 16 to 4096"},
        {{"--size", "540x960px"}, "--size 540x960px"},
        {{"--size", "-540x960"}, "each 16 to 4096"},
        {{"--report", "--autoplay"}, "--report needs --headless"},
    };
    for (const auto& c : cases) {
        // The arguments are copied into strings because gtest prints a const char* with its
        // address, which would clutter the trace.
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end())));
        std::string message;
        // Starts at a value that is neither 0 nor 2, so the check below passes only if the parser
        // set it.
        int code = -1;
        EXPECT_FALSE(Parse(c.args, message, code));
        EXPECT_EQ(code, 2);
        EXPECT_EQ(message.rfind("volley: ", 0), 0u) << message;
        // The text may stand anywhere in the message, so a case can give just a part. At 1e6 s the
        // float 1/60 is slightly above a sixtieth, which puts the count just under 60 million;
        // "5999999" is only its leading digits.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// Given empty, a value would quietly stand for the default: every option that
// takes one refuses it, whatever else is on the line.
TEST(Options, AnEmptyValueIsRefusedForEveryOptionThatTakesOne) {
    // The table is kept by hand: a new option that takes a value needs its own row here.
    const struct {
        const char* option;
        const char* message;
    } cases[] = {
        {"--data", "--data needs a folder"},
        {"--save-dir", "--save-dir needs a folder"},
        {"--seed", "--seed: needs a value"},
        {"--dt", "--dt: needs a value"},
        {"--seconds", "--seconds: needs a value"},
        {"--script", "--script needs the path"},
        {"--trace", "--trace needs the path"},
        {"--scene", "--scene: needs a value"},
        {"--pref", "--pref needs a value"},
        {"--record", "--record needs the path"},
        {"--screenshot", "--screenshot needs the path"},
        {"--size", "--size needs a value"},
        {"--at", "--at: needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        std::string message;
        int code = -1;
        // --screenshot and --at each stand alone here, so the complaint about the empty value must
        // come before any about a missing partner option.
        EXPECT_FALSE(Parse({c.option, ""}, message, code));
        EXPECT_EQ(code, 2);
        // Stricter than a search: the expected text must follow "volley: " directly.
        EXPECT_EQ(message.rfind(std::string("volley: ") + c.message, 0), 0u) << message;
        // The same option with a second, good value does not hide the empty one.
        if (std::string(c.option) == "--pref") {
            EXPECT_FALSE(Parse({"--pref", "Score=1", "--pref", ""}, message, code));
            EXPECT_NE(message.find("--pref needs a value"), std::string::npos) << message;
        }
    }
}

TEST(Options, DataMustNameAnExistingFolder) {
    // The process id keeps test processes running at the same time out of each other's folder;
    // what an earlier one left under the same id is cleared first.
    const auto dir = std::filesystem::temp_directory_path() / ("volley-options-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file exists before anything
    // is parsed.
    std::ofstream(dir / "file") << "x";
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {(dir / "missing").string(), "': no such folder"},
        {(dir / "file").string(), "': is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string message;
        int code = -1;
        EXPECT_FALSE(Parse({"--data", c.path.c_str()}, message, code));
        EXPECT_EQ(code, 2);
        // The whole message is compared. The table's texts begin with the quote that closes the
        // path, giving for example --data '<dir>/missing': no such folder.
        EXPECT_EQ(message, "volley: --data '" + c.path + c.message + "\n");
    }
    std::string message;
    int code = -1;
    // The parent folder of both refused paths is accepted, so it must still exist at this point.
    EXPECT_TRUE(Parse({"--data", dir.c_str()}, message, code)) << message;
    std::filesystem::remove_all(dir);
}

TEST(Options, TheLatestScreenshotIsAccepted) {
    std::string message;
    int code = -1;
    // The limit itself is allowed: 600 s at the default 1/60 s is about 36000 frames, while the
    // 601 s refused above is about 36060.
    const auto o = Parse({"--screenshot", "a.png", "--at", "600"}, message, code);
    ASSERT_TRUE(o) << message;
    EXPECT_DOUBLE_EQ(*o->screenshotAt, 600.0);
}

TEST(Options, SizeSetsTheWindowAndScreenshotPixels) {
    std::string message;
    int code = -1;
    auto o = Parse({}, message, code);
    ASSERT_TRUE(o) << message;
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 960);
    o = Parse({"--size", "432x960"}, message, code);
    ASSERT_TRUE(o) << message;
    EXPECT_EQ(o->width, 432);
    EXPECT_EQ(o->height, 960);
}

TEST(Options, HelpExitsWithZero) {
    std::string message;
    int code = -1;
    // Help returns no options, just as a refusal does, so only the code tells a caller the two
    // apart.
    EXPECT_FALSE(Parse({"--help"}, message, code));
    EXPECT_EQ(code, 0);
    EXPECT_NE(message.find("--headless"), std::string::npos);
}

}  // namespace
