/*
 * Checks two analytics back ends, one that appends reports as JSON lines to a file and one that
 * keeps them in a list in memory. The file tests read back the file and the error stream, and the
 * recording test compares the list. A last test drives either back end through the common
 * interface with a trace open and expects the same trace lines from both.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Context.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

using services_test::Lines;
using services_test::ReadText;
using services_test::TempDirectory;
using Report = engine::RecordingAnalytics::Report;

class FileAnalyticsTest : public testing::Test {
protected:
    std::filesystem::path File() const { return dir.path() / "analytics.jsonl"; }

    TempDirectory dir;
    // Takes the back end's messages; where it must end up empty, no failure was reported.
    std::ostringstream errors;
};

TEST_F(FileAnalyticsTest, EachReportIsOneLineOnDiskAtOnce) {
    engine::FileAnalytics analytics(dir.path(), errors);
    analytics.LevelStarted("Level_1");
    // Read while the writer is still open: every line is flushed.
    EXPECT_EQ(ReadText(File()), "{\"event\":\"level_started\",\"label\":\"Level_1\"}\n");
    analytics.LevelFinished(true, 0.f, "Level_1");
    analytics.LevelFinished(false, 2.5f, "Level_\"2\"");

    const auto lines = Lines(ReadText(File()));
    ASSERT_EQ(lines.size(), 3u);
    // Compared as text, which fixes the key order and shows that a whole score is still written as
    // 0.0.
    EXPECT_EQ(lines[1], "{\"event\":\"level_finished\",\"completed\":true,\"score\":0.0,\"label\":\"Level_1\"}");
    // Parsed instead, so the quotes in the label are checked by a round trip and not by how they
    // are escaped.
    const auto last = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(last["completed"], false);
    EXPECT_EQ(last["score"], 2.5);
    EXPECT_EQ(last["label"], "Level_\"2\"");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(FileAnalyticsTest, ReportsAreAppendedAcrossRuns) {
    { engine::FileAnalytics(dir.path(), errors).LevelStarted("Level_1"); }
    { engine::FileAnalytics(dir.path(), errors).LevelStarted("Level_2"); }
    const auto lines = Lines(ReadText(File()));
    // The second writer opens a file that already holds a line; opening it for overwriting would
    // leave one line here.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["label"], "Level_1");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["label"], "Level_2");
}

TEST_F(FileAnalyticsTest, FailureIsReportedOnceAndTheGameGoesOn) {
    // The back end does not create this directory, so both reports below fail, yet they share one
    // message.
    engine::FileAnalytics analytics(dir.path() / "missing", errors);
    analytics.LevelStarted("Level_1");
    analytics.LevelFinished(false, 0.f, "Level_1");
    const auto messages = Lines(errors.str());
    ASSERT_EQ(messages.size(), 1u) << errors.str();
    EXPECT_NE(messages[0].find("analytics.jsonl"), std::string::npos) << messages[0];
    // Once the directory exists, the reports that follow are kept.
    std::filesystem::create_directory(dir.path() / "missing");
    analytics.LevelStarted("Level_2");
    // One line, not three: the same object can write again after a failure, but the two lost
    // reports are not written later.
    EXPECT_EQ(Lines(ReadText(dir.path() / "missing" / "analytics.jsonl")).size(), 1u);
}

TEST(RecordingAnalyticsTest, KeepsReportsInOrder) {
    engine::RecordingAnalytics analytics;
    analytics.LevelStarted("Level_3");
    analytics.LevelFinished(true, 0.f, "Level_3");
    analytics.LevelFinished(false, 1.5f, "Level_4");
    // A start has no result or score, so those fields hold false and 0.
    EXPECT_EQ(analytics.Reports(), (std::vector<Report>{
                                       {Report::Kind::LevelStarted, "Level_3", false, 0.f},
                                       {Report::Kind::LevelFinished, "Level_3", true, 0.f},
                                       {Report::Kind::LevelFinished, "Level_4", false, 1.5f},
                                   }));
}

// The trace is the same whichever back end receives the reports.
class AnalyticsTraceTest : public testing::TestWithParam<bool> {};

TEST_P(AnalyticsTraceTest, EveryReportIsTraced) {
    TempDirectory dir;
    std::ostringstream errors;
    // Declared after the directory and the error stream, so it is destroyed before them.
    std::unique_ptr<engine::Analytics> analytics;
    if (GetParam()) {
        analytics = std::make_unique<engine::FileAnalytics>(dir.path(), errors);
    } else {
        analytics = std::make_unique<engine::RecordingAnalytics>();
    }
    // The back end is never handed this context. The reports reach its trace through the current
    // context, so it must exist before they are made.
    engine::Context context;
    std::ostringstream trace;
    context.trace().Open(trace);
    analytics->LevelStarted("Level_6");
    analytics->LevelFinished(false, 0.f, "Level_6");

    const auto lines = Lines(trace.str());
    ASSERT_EQ(lines.size(), 2u);
    const auto started = nlohmann::json::parse(lines[0]);
    const auto finished = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(started["ev"], "Analytics.LevelStarted");
    EXPECT_EQ(started["args"], nlohmann::json::array({"Level_6"}));
    EXPECT_EQ(finished["ev"], "Analytics.LevelFinished");
    // The arguments keep the order of the call: completed, score, label.
    EXPECT_EQ(finished["args"], nlohmann::json::array({false, 0.0, "Level_6"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, AnalyticsTraceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             // Without this function the two cases would be named by their
                             // numbers, 0 and 1.
                             return std::string(param.param ? "File" : "Recording");
                         });

}  // namespace
