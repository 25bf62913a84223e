/*
 * Writes text in uneven pieces to a TraceLines and checks that the callback gets a line, without
 * its newline, once that newline arrives, while a given file stream receives all the text
 * unchanged.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/TraceLines.h"

namespace {

TEST(TraceLines, HandsOverWholeLinesHoweverTheyAreWrittenAndCopiesEverything) {
    std::ostringstream file;
    std::vector<std::string> lines;
    TraceLines tee(&file, [&](std::string_view line) { lines.emplace_back(line); });
    // The third line stops after its colon, so it is held back until the next write completes it.
    tee.stream() << "{\"a\":1}\n{\"b\"" << ':' << 2 << "}\n{\"c\":";
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"a":1})", R"({"b":2})"}));
    tee.stream() << "3}\n\n";
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"a":1})", R"({"b":2})", R"({"c":3})", ""}));
    EXPECT_EQ(file.str(), "{\"a\":1}\n{\"b\":2}\n{\"c\":3}\n\n");
}

TEST(TraceLines, WorksWithoutATraceFile) {
    std::vector<std::string> lines;
    TraceLines alone(nullptr, [&](std::string_view line) { lines.emplace_back(line); });
    alone.stream() << "x\ny";
    EXPECT_EQ(lines, std::vector<std::string>{"x"}) << "a line is handed over once it is whole";
}

}  // namespace
