#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

TEST(Script, ReadsTapsAndQuitInTimeOrder) {
    std::string error;
    auto s = ParseScript("# start\n2.5 tap @StartTap\n\n1 tap 540 960  # centre\n4 quit\n", "s.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->size(), 3u);
    EXPECT_EQ((*s)[0].kind, ScriptCommand::Kind::TapPoint);
    EXPECT_DOUBLE_EQ((*s)[0].time, 1.0);
    EXPECT_FLOAT_EQ((*s)[0].x, 540.f);
    EXPECT_FLOAT_EQ((*s)[0].y, 960.f);
    EXPECT_EQ((*s)[0].line, 4);
    EXPECT_EQ((*s)[1].kind, ScriptCommand::Kind::TapObject);
    EXPECT_EQ((*s)[1].object, "StartTap");
    EXPECT_EQ((*s)[2].kind, ScriptCommand::Kind::Quit);
}

TEST(Script, ErrorsNameTheFileTheLineAndWhatWasExpected) {
    const std::pair<const char*, const char*> cases[] = {
        {"x tap 1 2", "s.txt:1: expected a time"},
        {"\n-1 quit", "s.txt:2: expected a time"},
        {"1 jump", "unknown command 'jump'"},
        {"1", "expected 'tap' or 'quit'"},
        {"1 tap", "expected 'tap <x> <y>'"},
        {"1 tap 3", "two numbers"},
        {"1 tap 3 y", "coordinates"},
        {"1 tap nan 2", "coordinates"},
        {"1 tap @", "object name"},
        {"1 quit now", "unexpected 'now'"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript(text, "s.txt", error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace
