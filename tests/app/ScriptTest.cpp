/*
 * Parses script texts held in memory with ParseScript and inspects the commands, settings or error
 * that result. Timed lines become commands sorted by time, while lines without a time, such as
 * `seed` or `expect`, become settings, and both keep their line numbers for messages. The last
 * test compares two RunCheck values, the kind an `expect` line holds.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

TEST(Script, ReadsCommandsInTimeOrder) {
    std::string error;
    // The lines are deliberately out of order, with a blank line, a comment line and a comment
    // after a command mixed in.
    auto s = ParseScript("# start\n2.5 tap @StartTap\n\n1 tap 540 960  # centre\n4 quit\n"
                         "3 press 10.5 20\n3.5 release 11 21\n2 blur\n0 screen 540 960\n",
                         "s.txt", error);
    ASSERT_TRUE(s) << error;
    using K = ScriptCommand::Kind;
    // In order of time: 0, 1, 2, 2.5, 3, 3.5 and 4 s.
    const std::vector<K> kinds = {K::Screen, K::TapPoint, K::Blur, K::TapObject, K::Press, K::Release, K::Quit};
    ASSERT_EQ(s->commands.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(s->commands[i].kind, kinds[i]) << i;
    const ScriptCommand& tap = s->commands[1];
    EXPECT_DOUBLE_EQ(tap.time, 1.0);
    EXPECT_FLOAT_EQ(tap.x, 540.f);
    EXPECT_FLOAT_EQ(tap.y, 960.f);
    EXPECT_EQ(tap.line, 4);
    EXPECT_EQ(s->commands[3].object, "StartTap");
    EXPECT_FLOAT_EQ(s->commands[4].x, 10.5f);
    EXPECT_FLOAT_EQ(s->commands[0].y, 960.f);
    EXPECT_FALSE(s->settings.Any());
}

TEST(Script, ReadsARecordsSettingsWithTheirLines) {
    std::string error;
    auto s = ParseScript("seed 42\ndt 0.0166666675\nscene 1\ndata /d\nsaved Score=137\nsaved HealthLevel=2\n"
                         "pref Level_For_Player=3\n1 tap 1 2\nexpect frames=61 outcome=Won trace=00ff00ff00ff00ff\n",
                         "r.txt", error);
    ASSERT_TRUE(s) << error;
    const ScriptSettings& set = s->settings;
    EXPECT_TRUE(set.Any());
    EXPECT_EQ(set.seed.value, 42u);
    EXPECT_EQ(set.seed.line, 1);
    // Compared exactly, since a replay needs the very same frame time; the nine significant digits
    // in the text are enough to give back the same float.
    EXPECT_EQ(set.dt.value, 1.f / 60.f);
    EXPECT_EQ(set.scene.value, 1);
    EXPECT_EQ(set.data.value, "/d");
    const std::vector<std::pair<std::string, int32_t>> saved = {{"Score", 137}, {"HealthLevel", 2}};
    EXPECT_EQ(set.saved, saved);
    // The first of the two `saved` lines, 5 and 6, stands for the whole group.
    EXPECT_EQ(set.savedLine, 5);
    EXPECT_EQ(set.prefsLine, 7);
    EXPECT_EQ(set.expect.line, 9);
    EXPECT_EQ(set.expect.value.frames, 61);
    EXPECT_EQ(set.expect.value.outcome, "Won");
    EXPECT_EQ(set.expect.value.trace, 0x00ff00ff00ff00ffull);
    // The expect line reads back what Text writes.
    EXPECT_EQ(set.expect.value.Text(), "frames=61 outcome=Won trace=00ff00ff00ff00ff");
}

TEST(Script, ErrorsNameTheFileTheLineAndWhatWasExpected) {
    // Each expected text is a fragment of the message. The row that starts with a newline shows
    // that blank lines are counted, and `trace=12` is refused because it lacks the full sixteen
    // hex digits.
    const std::pair<const char*, const char*> cases[] = {
        {"x tap 1 2", "s.txt:1: expected a time"},
        {"\n-1 quit", "s.txt:2: expected a time"},
        {"1 jump", "unknown command 'jump'"},
        {"1", "expected 'tap', 'press'"},
        {"1 tap", "expected 'tap <x> <y>'"},
        {"1 tap 3", "two numbers"},
        {"1 tap 3 y", "coordinates"},
        {"1 tap nan 2", "coordinates"},
        {"1 tap @", "object name"},
        {"1 quit now", "unexpected 'now'"},
        {"1 press 3", "expected 'press <x> <y>'"},
        {"1 release a b", "expected 'release <x> <y>'"},
        {"1 blur now", "unexpected 'now'"},
        {"1 screen 0 960", "whole pixels"},
        {"1 screen 540.5 960", "whole pixels"},
        {"seed -1", "expected a seed"},
        {"seed", "expected a value after 'seed'"},
        {"dt 0", "expected a frame time"},
        {"scene two", "expected a scene number"},
        {"saved Score", "expected saved KEY=VALUE"},
        {"pref =3", "expected pref KEY=VALUE"},
        {"seed 1 2", "unexpected '2'"},
        {"expect frames=1 outcome=Won", "expected 'expect frames=<n>"},
        {"expect frames=1 outcome=Won trace=12", "expected 'expect frames=<n>"},
        {"expect frames=x outcome=Won trace=0000000000000000", "expected 'expect frames=<n>"},
        {"expect frames=1 outcome=Won trace=0000000000000000 extra=1", "expected 'expect frames=<n>"},
        {"expect frames=1 outcome=W trace=0000000000000000\nexpect frames=1 outcome=W trace=0000000000000000",
         "s.txt:2: a second 'expect' line (the first is line 1)"},
    };
    for (const auto& [text, expected] : cases) {
        // A fresh string for each row, so that a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ParseScript(text, "s.txt", error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

TEST(Script, RunChecksNameEachDifference) {
    // The trace is written as sixteen hex digits with leading zeros, so 0xabc appears as
    // 0000000000000abc.
    const RunCheck recorded{120, "Won", 0xabcull};
    struct Case {
        RunCheck run;
        const char* differences;
    };
    // Equal runs give an empty string, and parts that match are left out. The last row differs in
    // two parts, which are joined by a semicolon with the new run's value before the recorded one.
    const Case cases[] = {
        {{120, "Won", 0xabcull}, ""},
        {{121, "Won", 0xabcull}, "frames 121, recorded 120"},
        {{120, "Lost", 0xabcull}, "outcome Lost, recorded Won"},
        {{119, "Won", 0x1ull}, "frames 119, recorded 120; trace 0000000000000001, recorded 0000000000000abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run.Differences(recorded), c.differences) << c.run.Text();
}

}  // namespace
