#include "app/OutputFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunErrors.h"
#include "tests/support/RunVolley.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ShellQuote;
using testing_support::VolleyRun;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What is left at a path: its kind, without following a link.
fs::file_type KindAt(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

// Everything that can stand at an output's path. Only a regular file or a
// new path is replaced; a pipe or a device is written in place and stays
// what it is; a link stays a link with its target replaced; the rest is
// refused and left alone.
class OutputFileTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("volley-output-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        std::ofstream(dir / "old.txt") << "old";
        std::ofstream(dir / "target.txt") << "old";
        fs::create_symlink("target.txt", dir / "link.txt");
        fs::create_symlink("link.txt", dir / "link-to-link.txt");
        fs::create_symlink("gone.txt", dir / "dangling.txt");
        fs::create_symlink("loop", dir / "loop");
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(OutputFileTest, EachKindOfPathIsReplacedWrittenInPlaceOrRefused) {
    using Way = OutputTarget::Way;
    struct Case {
        std::string path;
        std::optional<Way> way;  // none: refused
        std::string written;     // where the contents land (refused: the problem)
    };
    const Case cases[] = {
        {(dir / "new.txt").string(), Way::Replace, (dir / "new.txt").string()},
        {(dir / "old.txt").string(), Way::Replace, (dir / "old.txt").string()},
        {(dir / "link.txt").string(), Way::Replace, (dir / "target.txt").string()},
        {(dir / "link-to-link.txt").string(), Way::Replace, (dir / "target.txt").string()},
        {(dir / "dangling.txt").string(), Way::Replace, (dir / "gone.txt").string()},
        {(dir / "pipe").string(), Way::InPlace, ""},
        {"/dev/null", Way::InPlace, ""},
        {(dir / "folder").string(), std::nullopt, "it is a directory"},
        {(dir / "missing" / "x.txt").string(), std::nullopt, "no folder '" + (dir / "missing").string() + "' to write in"},
        {(dir / "loop").string(), std::nullopt, "it is a chain of more than 40 symbolic links"},
        {"", std::nullopt, "no path given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const fs::file_type before = KindAt(c.path);
        // A reader for the pipe, so that writing to it does not wait for one.
        const int reader = c.path == (dir / "pipe").string() ? ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        std::string problem;
        const auto target = PlanOutput(c.path, problem);
        EXPECT_EQ(target ? std::optional<Way>(target->way) : std::nullopt, c.way) << problem;
        const std::string result = WriteOutputFile(c.path, "new contents");
        if (!c.way) {
            EXPECT_EQ(problem.rfind(c.written, 0), 0u) << problem;
            EXPECT_EQ(result, problem);
            EXPECT_THROW(PlanOutputOrRefuse(c.path, "record"), UsageError);
        } else {
            EXPECT_EQ(result, "");
            if (!c.written.empty()) {
                EXPECT_EQ(fs::path(target->path).lexically_normal(), fs::absolute(c.written).lexically_normal());
                EXPECT_EQ(ReadFile(c.written), "new contents");
            }
        }
        if (reader >= 0) {
            char got[64] = {};
            EXPECT_EQ(::read(reader, got, sizeof got), 12);
            EXPECT_STREQ(got, "new contents");
            ::close(reader);
        }
        // Whatever stood there is still of its kind: no pipe, device, link
        // or folder became a regular file.
        if (before != fs::file_type::not_found) {
            EXPECT_EQ(KindAt(c.path), before);
        }
    }
    EXPECT_EQ(KindAt("/dev/null"), fs::file_type::character);
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    // No temporary file is left beside any of them.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(OutputFileTest, AFullDeviceIsAnErrorNotASuccess) {
    EXPECT_NE(WriteOutputFile("/dev/full", "x").find("No space left on device"), std::string::npos);
}

// The run's own outputs go through it: a record to a link or a pipe, a
// trace to a link, and a folder at either path refused before the play.
TEST_F(OutputFileTest, TheRunsRecordAndTraceLeaveLinksAndPipesInPlace) {
    {
        VolleyRun run("output-link");
        run.Run("--seconds 0.2 --record " + ShellQuote(dir / "link.txt"));
        EXPECT_EQ(run.exitCode, 0) << run.Errors();
        EXPECT_EQ(KindAt(dir / "link.txt"), fs::file_type::symlink);
        EXPECT_EQ(ReadFile(dir / "target.txt").rfind("# A game of volley", 0), 0u);
    }
    {
        VolleyRun run("output-pipe");
        const int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        run.Run("--seconds 0.2 --record " + ShellQuote(dir / "pipe"));
        EXPECT_EQ(run.exitCode, 0) << run.Errors();
        char got[4096] = {};
        EXPECT_GT(::read(reader, got, sizeof got - 1), 0);
        ::close(reader);
        EXPECT_EQ(std::string(got).rfind("# A game of volley", 0), 0u) << got;
        EXPECT_EQ(KindAt(dir / "pipe"), fs::file_type::fifo);
    }
    {
        VolleyRun run("output-trace-link");
        run.tracePath = dir / "link.txt";
        run.Run("--seconds 0.2");
        EXPECT_EQ(run.exitCode, 0) << run.Errors();
        EXPECT_EQ(KindAt(dir / "link.txt"), fs::file_type::symlink);
        EXPECT_FALSE(run.trace.empty());
        EXPECT_EQ(ReadFile(dir / "target.txt").rfind("{", 0), 0u);
    }
    const struct {
        const char* what;
        bool trace;
    } folders[] = {{"record", false}, {"trace file", true}};
    for (const auto& c : folders) {
        SCOPED_TRACE(c.what);
        VolleyRun run("output-folder");
        if (c.trace) run.tracePath = dir / "folder";
        run.Run("--seconds 0.2" + (c.trace ? std::string() : " --record " + ShellQuote(dir / "folder")));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.Errors().find(std::string("cannot write the ") + c.what + " '" + (dir / "folder").string() +
                                    "': it is a directory"),
                  std::string::npos)
            << run.Errors();
        EXPECT_TRUE(fs::is_empty(dir / "folder"));
    }
}

}  // namespace
