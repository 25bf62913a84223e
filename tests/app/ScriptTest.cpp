/*
 * Checks the text format of scripts and run records in both directions. ParseScript turns text
 * into time-ordered commands and a set of settings that remember their line numbers, or returns
 * nothing and fills in an error that names the file and line. QuotedWord and RunCheck::Text
 * produce pieces of that text, and the tests feed them back or compare them to show that writing
 * and reading agree. RunCheck::Differences, tested last, compares two run results without any
 * parsing.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

TEST(Script, ReadsCommandsInTimeOrder) {
    std::string error;
    // The commands are written out of order on purpose: the times 2.5, 1, 4, 3, 3.5, 2, 0 must
    // come back as 0, 1, 2, 2.5, 3, 3.5, 4.
    auto s = ParseScript("# start\n2.5 tap @StartTap\n\n1 tap 540 960  # centre\n4 quit\n"
                         "3 press 10.5 20\n3.5 release 11 21\n2 blur\n0 screen 540 960\n",
                         "s.txt", error);
    ASSERT_TRUE(s) << error;
    using K = ScriptCommand::Kind;
    const std::vector<K> kinds = {K::Screen, K::TapPoint, K::Blur, K::TapObject, K::Press, K::Release, K::Quit};
    // Stops the test on a wrong count, since the loop and the checks below index into the
    // commands.
    ASSERT_EQ(s->commands.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(s->commands[i].kind, kinds[i]) << i;
    const ScriptCommand& tap = s->commands[1];
    EXPECT_DOUBLE_EQ(tap.time, 1.0);
    EXPECT_FLOAT_EQ(tap.x, 540.f);
    EXPECT_FLOAT_EQ(tap.y, 960.f);
    EXPECT_EQ(tap.line, 4);
    // The @ only marks an object name and is not part of it.
    EXPECT_EQ(s->commands[3].object, "StartTap");
    EXPECT_FLOAT_EQ(s->commands[4].x, 10.5f);
    EXPECT_FLOAT_EQ(s->commands[0].y, 960.f);
    // Timed commands alone do not count as settings.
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
    // Exact equality is intended: nine significant digits are enough to bring back the same float.
    EXPECT_EQ(set.dt.value, 1.f / 60.f);
    EXPECT_EQ(set.scene.value, 1);
    EXPECT_EQ(set.data.value, "/d");
    const std::vector<std::pair<std::string, int32_t>> saved = {{"Score", 137}, {"HealthLevel", 2}};
    EXPECT_EQ(set.saved, saved);
    // Settings that may repeat with different keys keep the line of their first entry, here 5 and
    // not 6.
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
        std::string error;
        EXPECT_FALSE(ParseScript(text, "s.txt", error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

// Whatever a record writes reads back as it was: a folder or a key that is
// no plain word goes in quotes.
TEST(Script, QuotedValuesReadBackAsTheyWere) {
    // Each value holds something the format could misread: a space ends a word, # starts a
    // comment, = splits a key from its number, and a raw newline would end the setting. The last
    // one contains a literal backslash followed by x41, which would come back as the letter A if
    // the backslash were not escaped.
    const std::string values[] = {
        "/home/me/levels",   "/tmp/my data",  "/tmp/levels#2", "a\"quote",   "back\\slash",
        "new\nline",         "tab\there",     "cr\r",          "a=b",        "\x01\x1f\x7f",
        "caf\xc3\xa9",       "\"leading",     "trailing\"",    "#",          " ",
        "\\x41 not an escape"};
    for (const std::string& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        const std::string word = QuotedWord(value);
        // One line per setting, whatever the value holds.
        EXPECT_EQ(word.find('\n'), std::string::npos) << word;
        // Puts the word in each place it can stand: alone before a trailing comment, and as a key
        // directly followed by =, once with a negative number.
        const std::string text = "data " + word + "  # the folder\npref " + word + "=7\nsaved " + word + "=-2\n";
        std::string error;
        const auto s = ParseScript(text, "r.txt", error);
        ASSERT_TRUE(s) << text << " -> " << error;
        EXPECT_EQ(s->settings.data.value, value);
        const std::vector<std::pair<std::string, int32_t>> pref = {{value, 7}}, saved = {{value, -2}};
        EXPECT_EQ(s->settings.prefs, pref);
        EXPECT_EQ(s->settings.saved, saved);
    }
    // A plain word is written as it stands, so records of plain values read
    // as before; an awkward one is quoted and escaped.
    EXPECT_EQ(QuotedWord("Level_For_Player"), "Level_For_Player");
    EXPECT_EQ(QuotedWord("/d/levels"), "/d/levels");
    EXPECT_EQ(QuotedWord("my key #1"), "\"my key #1\"");
    // Quote and backslash gain a backslash, newline and tab become \n and \t, and the control byte
    // 1 becomes \x01.
    EXPECT_EQ(QuotedWord("a\"b\\c\nd\te\x01"), "\"a\\\"b\\\\c\\nd\\te\\x01\"");
    // Without the quotes an empty word would leave nothing on the line to read.
    EXPECT_EQ(QuotedWord(""), "\"\"");
}

TEST(Script, OldRecordsOfPlainValuesReadAsBefore) {
    // A quote or a backslash inside a plain word was never special.
    std::string error;
    // Here the quotes stand inside a word and not at its start, so they are ordinary characters,
    // and so are the backslashes. The # ends the value 5 even with no space before it.
    const auto s = ParseScript("data C:\\levels\\a\"b\npref Score=5#note\nsaved a\"b=1\n", "r.txt", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->settings.data.value, "C:\\levels\\a\"b");
    const std::vector<std::pair<std::string, int32_t>> pref = {{"Score", 5}}, saved = {{"a\"b", 1}};
    EXPECT_EQ(s->settings.prefs, pref);
    EXPECT_EQ(s->settings.saved, saved);
}

TEST(Script, ASettingGivenTwiceIsRefused) {
    // Repeating the same value is refused as well as changing it. For pref and saved the key is
    // part of the identity, so Coins between two Score lines is fine, and a quoted "Score" equals
    // the plain one because keys are compared after unquoting.
    const std::pair<const char*, const char*> cases[] = {
        {"seed 1\nseed 2", "r.txt:2: a second 'seed' line (the first is line 1)"},
        {"seed 1\nseed 1", "r.txt:2: a second 'seed' line"},
        {"dt 0.02\n\ndt 0.02", "r.txt:3: a second 'dt' line (the first is line 1)"},
        {"scene 0\nscene 1", "r.txt:2: a second 'scene' line"},
        {"data /a\ndata /b", "r.txt:2: a second 'data' line"},
        {"pref Score=1\npref Coins=2\npref Score=3", "r.txt:3: a second 'pref Score' line (the first is line 1)"},
        {"saved Score=1\nsaved \"Score\"=1", "r.txt:2: a second 'saved Score' line"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript(text, "r.txt", error)) << text;
        // Searching backwards from position 0 can match only at the start, so the message has to
        // open with the file and line.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << " -> " << error;
    }
    // The same key as a pref and as saved is no repeat: one is the save the
    // record began from, the other what the command line stored on it.
    std::string error;
    EXPECT_TRUE(ParseScript("saved Score=1\npref Score=2\n", "r.txt", error)) << error;
}

TEST(Script, BadQuotesAreRefusedNamingTheLine) {
    // Columns count from 1: in the first case the opening quote follows four letters and a space,
    // hence 6, and in the third the backslash is at 8. In the second case the final quote is
    // escaped and so does not close the value. A \x escape needs two hex digits, which is why \x4
    // is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"data \"/tmp/a", "r.txt:1: a quoted value begun at column 6 has no closing '\"'"},
        {"\ndata \"/tmp/a\\\"", "r.txt:2: a quoted value begun at column 6 has no closing"},
        {"data \"a\\qb\"", "r.txt:1: unknown escape at column 8"},
        {"data \"a\\x4\"", "r.txt:1: unknown escape"},
        {"data \"\"", "r.txt:1: expected a folder after 'data', found an empty one"},
        {"pref \"Score\"", "r.txt:1: expected pref KEY=VALUE"},
        {"pref \"Score\"=x", "r.txt:1: expected pref KEY=VALUE"},
        {"data \"/a\" extra", "r.txt:1: unexpected 'extra'"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript(text, "r.txt", error)) << text;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << " -> " << error;
    }
}

// A message quotes a short excerpt of what the script held, with control
// characters escaped: a huge word or a terminal's escape sequence stays out.
TEST(Script, MessagesQuoteAShortEscapedExcerpt) {
    // Ten mebibytes in one word, so a message that quoted it whole would far exceed the 300 bytes
    // allowed below.
    const std::string huge(10u << 20, 'z');
    const std::string cases[] = {"1 " + huge, huge + " tap 1 2", "seed " + huge, "1 quit " + huge,
                                 "1 \x1b[2Jwipe", "1 tap \x1b]0;title\x07 2"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        std::string error;
        // The file name carries an escape character too, because it opens the message and must be
        // made printable like the script's own text.
        EXPECT_FALSE(ParseScript(text, "s\x1b.txt", error));
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
        EXPECT_EQ(error.find('\x07'), std::string::npos) << error;
        EXPECT_EQ(error.rfind("s\\x1b.txt:1: ", 0), 0u) << error.substr(0, 300);
    }
}

TEST(Script, RunChecksNameEachDifference) {
    const RunCheck recorded{120, "Won", 0xabcull};
    struct Case {
        RunCheck run;
        const char* differences;
    };
    // Only fields that differ are listed, in the order frames, outcome, trace and joined by a
    // semicolon; equal runs give an empty string. Traces are padded to sixteen hex digits, so
    // 0xabc reads 0000000000000abc.
    const Case cases[] = {
        {{120, "Won", 0xabcull}, ""},
        {{121, "Won", 0xabcull}, "frames 121, recorded 120"},
        {{120, "Lost", 0xabcull}, "outcome Lost, recorded Won"},
        {{119, "Won", 0x1ull}, "frames 119, recorded 120; trace 0000000000000001, recorded 0000000000000abc"},
    };
    // The new run is the object and the recorded one the argument; swapping them would exchange
    // the two values in each message.
    for (const Case& c : cases) EXPECT_EQ(c.run.Differences(recorded), c.differences) << c.run.Text();
}

}  // namespace
