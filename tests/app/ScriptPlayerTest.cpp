/*
 * Checks what ScriptPlayer::Load accepts as a script and what it says when it refuses. A refusal
 * shows twice, as a result without a value and as a message in the stream passed in, while a
 * successful load must leave that stream empty. The fixture gives each test a scratch directory
 * for its files, and the pipe and device cases use system paths instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/ScriptPlayer.h"

namespace {

class ScriptPlayerTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The process id and the test name together keep tests that run in parallel out of each
        // other's directories.
        dir = std::filesystem::temp_directory_path() / ("volley-script-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "folder");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ScriptPlayerTest, ReadsAFileAndRefusesWhatIsNotOne) {
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before Load opens it.
    std::ofstream(dir / "taps.txt") << "1 tap 10 20\n2 quit\n";
    std::ofstream(dir / "empty.txt");
    struct Case {
        const char* file;
        bool loads;
        const char* message;
    };
    // A folder opens as a stream that reads nothing: it must not pass for
    // an empty script.
    const Case cases[] = {
        {"taps.txt", true, ""},
        {"empty.txt", true, ""},
        {"folder", false, "it is a directory"},
        {"missing.txt", false, "cannot read the script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = (dir / c.file).string();
        std::ostringstream errors;
        const auto script = ScriptPlayer::Load(file, errors);
        EXPECT_EQ(script.has_value(), c.loads) << errors.str();
        if (c.loads) {
            EXPECT_EQ(errors.str(), "");
            continue;
        }
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        EXPECT_NE(errors.str().find(file), std::string::npos) << errors.str();
    }
}

// As level files are: a device or a huge file is not read without end.
TEST_F(ScriptPlayerTest, AScriptPastTheSizeLimitIsRefused) {
    // Comment lines, so that a file of exactly the limit is a good script.
    const std::string line = "#" + std::string(1022, ' ') + "\n";
    const size_t limit = 16u << 20;
    // A line is 1 + 1022 + 1 = 1024 bytes, so 16384 of them fill the 16777216 bytes exactly; an
    // uneven length would make at.txt overshoot.
    ASSERT_EQ(limit % line.size(), 0u);
    {
        std::ofstream at(dir / "at.txt", std::ios::binary), past(dir / "past.txt", std::ios::binary);
        for (size_t n = 0; n < limit; n += line.size()) {
            at << line;
            past << line;
        }
        // One byte over the limit, and a harmless blank line, so size is the only reason to refuse
        // the file.
        past << "\n";
    }
    // /dev/zero never ends, so this case finishes only if Load stops reading by itself.
    const struct {
        std::string file;
        bool loads;
    } cases[] = {{(dir / "at.txt").string(), true}, {(dir / "past.txt").string(), false}, {"/dev/zero", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ostringstream errors;
        EXPECT_EQ(ScriptPlayer::Load(c.file, errors).has_value(), c.loads) << errors.str();
        if (c.loads) {
            EXPECT_EQ(errors.str(), "");
        } else {
            EXPECT_EQ(errors.str(), "volley: cannot read the script '" + c.file +
                                        "': it is larger than the limit of 16777216 bytes\n");
        }
    }
}

TEST_F(ScriptPlayerTest, ReadsAScriptFromAPipe) {
    // As the shell hands one over for --script <(...).
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = "1 tap 10 20\n2 quit\n";
    // The text is short enough for the pipe's buffer, so the write returns with no reader yet. The
    // write end must then be closed before Load, which would otherwise wait for an end of file
    // that never comes.
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    std::ostringstream errors;
    // The path refers to the descriptor by number, so the read end has to stay open until Load
    // returns.
    const auto script = ScriptPlayer::Load("/dev/fd/" + std::to_string(ends[0]), errors);
    ::close(ends[0]);
    EXPECT_TRUE(script.has_value()) << errors.str();
    EXPECT_EQ(errors.str(), "");
}

}  // namespace
