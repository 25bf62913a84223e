/*
 * Hands command lines to ParseOptions and compares what comes back with what is expected. Each
 * test goes through Parse, which puts a program name in front of the arguments. A command line
 * that is accepted gives a filled optional whose fields are then read; one that is refused gives
 * an empty optional, an exit code and a message. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// Takes args by value because it inserts into them: "volley" fills the place of argv[0], so the
// callers list only the real arguments. An empty list still gives an argc of 1.
std::optional<Options> Parse(std::vector<const char*> args, std::string& message, int& code) {
    args.insert(args.begin(), "volley");
    return ParseOptions(static_cast<int>(args.size()), args.data(), message, code);
}

TEST(Options, ReadsEveryOption) {
    std::string message;
    int code = -1;
    // A lone "-" and a negative number are values here, not options: `--trace -` and
    // `HealthLevel=-1` must both be taken whole. `--pref` may be repeated.
    auto o = Parse({"--headless", "--data", "d", "--save-dir", "s", "--seed", "7", "--dt", "0.02", "--seconds", "3",
                    "--script", "x.txt", "--trace", "-", "--scene", "2", "--pref", "Score=5", "--pref", "HealthLevel=-1",
                    "--autoplay", "--report"},
                   message, code);
    ASSERT_TRUE(o) << message;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->autoplay);
    EXPECT_TRUE(o->report);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->saveDir, "s");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_DOUBLE_EQ(*o->seconds, 3.0);
    EXPECT_EQ(o->script, "x.txt");
    EXPECT_EQ(o->trace, "-");
    EXPECT_EQ(o->scene, 2);
    // Repeated prefs add up in the order given, and the size is asserted first because the next
    // lines index the list.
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
    // An unset optional, not 0, stands for no time limit.
    EXPECT_FALSE(o->seconds);
    EXPECT_EQ(o->scene, 0);
}

TEST(Options, BadInputIsRefusedWithExitStatus2AndAMessageNamingTheOption) {
    // message is a fragment looked for anywhere in the output, so a row can pin just the option's
    // name or also the reason.
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // With the default dt, 600 s is 36000 frames, so 601 s is past the limit; with a dt of 0.0001,
    // 10 s is already 100000. The float nearest 1/60 is slightly above it, so 1e6 s comes to just
    // under 60000000 frames, and the row checks the leading digits 5999999. `Score=99999999999`
    // does not fit the int32_t of a pref.
    const Case cases[] = {
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "abc"}, "--dt"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--scene", "-3"}, "--scene"},
        {{"--pref", "Score"}, "--pref"},
        {{"--pref", "=5"}, "--pref"},
        {{"--pref", "Score=5.5"}, "--pref"},
        {{"--pref", "Score=99999999999"}, "--pref"},
        {{"--bogus"}, "--bogus"},
        {{"--seed", "-1"}, "--seed"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at"},
        {{"--dt"}, "--dt"},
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
        // Converted to strings because googletest prints char pointers with their addresses.
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end())));
        std::string message;
        // Starts at a value that is neither the 0 of help nor the 2 of a refusal, so the check
        // proves that the parser set it.
        int code = -1;
        EXPECT_FALSE(Parse(c.args, message, code));
        EXPECT_EQ(code, 2);
        EXPECT_EQ(message.rfind("volley: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// The accepted side of the frame limit: 600 s at the default dt, where the table above refuses
// 601.
TEST(Options, TheLatestScreenshotIsAccepted) {
    std::string message;
    int code = -1;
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

// Help also returns an empty optional, so a caller has to look at the code to tell it from a
// refusal.
TEST(Options, HelpExitsWithZero) {
    std::string message;
    int code = -1;
    EXPECT_FALSE(Parse({"--help"}, message, code));
    EXPECT_EQ(code, 0);
    EXPECT_NE(message.find("--headless"), std::string::npos);
}

}  // namespace
