#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

std::optional<Options> Parse(std::vector<const char*> args, std::string& message, int& code) {
    args.insert(args.begin(), "volley");
    return ParseOptions(static_cast<int>(args.size()), args.data(), message, code);
}

TEST(Options, ReadsEveryOption) {
    std::string message;
    int code = -1;
    auto o = Parse({"--headless", "--data", "d", "--save-dir", "s", "--seed", "7", "--dt", "0.02", "--seconds", "3",
                    "--script", "x.txt", "--trace", "-", "--scene", "2", "--pref", "Score=5", "--pref", "HealthLevel=-1",
                    "--autoplay"},
                   message, code);
    ASSERT_TRUE(o) << message;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->saveDir, "s");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_DOUBLE_EQ(*o->seconds, 3.0);
    EXPECT_EQ(o->script, "x.txt");
    EXPECT_EQ(o->trace, "-");
    EXPECT_EQ(o->scene, 2);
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
    EXPECT_FLOAT_EQ(o->dt, 1.f / 60.f);
    EXPECT_FALSE(o->seconds);
    EXPECT_EQ(o->scene, 0);
}

TEST(Options, BadInputIsRefusedWithExitStatus2AndAMessage) {
    const std::vector<std::vector<const char*>> cases = {
        {"--dt", "0"},         {"--dt", "abc"},         {"--seconds", "-1"},       {"--scene", "-3"},
        {"--pref", "Score"},   {"--pref", "=5"},        {"--pref", "Score=5.5"},   {"--pref", "Score=99999999999"},
        {"--bogus"},           {"--seed", "-1"},        {"--screenshot", "a.png"}, {"--dt"},
        // Nothing is drawn headless: the run would end without its picture.
        {"--headless", "--screenshot", "a.png", "--at", "1"},
    };
    for (const auto& args : cases) {
        std::string message;
        int code = -1;
        EXPECT_FALSE(Parse(args, message, code)) << args[0];
        EXPECT_EQ(code, 2) << args[0];
        EXPECT_NE(message.find("volley:"), std::string::npos) << message;
    }
}

TEST(Options, HelpExitsWithZero) {
    std::string message;
    int code = -1;
    EXPECT_FALSE(Parse({"--help"}, message, code));
    EXPECT_EQ(code, 0);
    EXPECT_NE(message.find("--headless"), std::string::npos);
}

}  // namespace
