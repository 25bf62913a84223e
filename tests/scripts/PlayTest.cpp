// scripts/play without a display: the bot's demo must leave the player's
// own save alone. The script runs in a scratch copy of the tree whose build
// steps are stubs and whose release binary is the one under test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ShellQuote.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ShellQuote;

// A file that cannot be opened reads as empty text, so a save that has gone missing fails the
// comparison instead of ending the test early.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteExecutable(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
    fs::permissions(file, fs::perms::owner_all);
}

struct Case {
    const char* name;
    bool giveSaveDir;
    const char* firstLineSays;
};

const Case Cases[] = {
    {"OnAScratchSave", false, "on a scratch save ("},
    {"OnTheSaveDirGiven", true, "on the save folder given with --save-dir"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PlayScriptTest : public testing::TestWithParam<Case> {
protected:
    PlayScriptTest() {
        // The process id and the case name keep runs side by side apart; the removal below clears
        // what an earlier run with the same id left.
        root = fs::temp_directory_path() / ("volley-play-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(root);
        for (const char* d : {"tree/scripts", "tree/build/release/app", "bin", "tmp", "home/.local/share/volley"})
            fs::create_directories(root / d);
        // Takes the parent of the data folder as the source tree, so that path must not end in a
        // slash: the parent of "a/data/" is "a/data".
        const fs::path source = fs::path(VOLLEY_SHIPPED_DATA_DIR).parent_path();
        fs::copy_file(source / "scripts/play", root / "tree/scripts/play");
        WriteExecutable(root / "tree/scripts/setup", "#!/bin/sh\nexit 0\n");
        // A build that is already up to date says one progress line.
        WriteExecutable(root / "bin/cmake",
                        "#!/bin/sh\n[ \"$1\" = --build ] && echo '[1/1] Linking CXX executable app/volley'\nexit 0\n");
        fs::create_symlink(VOLLEY_BINARY, root / "tree/build/release/app/volley");
        std::ofstream(RealSave()) << PlayersSave;
    }
    ~PlayScriptTest() override { fs::remove_all(root); }

    // Must agree with the XDG_DATA_HOME set in the command, or the test would watch a file the
    // script has no reason to touch.
    fs::path RealSave() const { return root / "home/.local/share/volley/prefs.json"; }

    // Enough coins for the bot to buy every upgrade it can reach.
    static constexpr const char* PlayersSave = "{\"Level_For_Player\": 3, \"Score\": 5000}\n";
    fs::path root;
};

TEST_P(PlayScriptTest, WithoutADisplayTheBotLeavesThePlayersSaveAlone) {
    const Case& c = GetParam();
    // Both display variables are removed to get the run without a display. The scratch bin comes
    // first in PATH so that the stub cmake is found before an installed one, and the rest of PATH
    // supplies the ordinary tools. The home, data and temporary folders all lie under `root`.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY PATH=" + ShellQuote((root / "bin").string() + ":" + ::getenv("PATH")) +
                          " HOME=" + ShellQuote(root / "home") + " XDG_DATA_HOME=" + ShellQuote(root / "home/.local/share") +
                          " TMPDIR=" + ShellQuote(root / "tmp") + " VOLLEY_HEADLESS_SECONDS=20 " +
                          ShellQuote(root / "tree/scripts/play");
    // The constructor does not create "mine", so a save found there afterwards came from this run.
    if (c.giveSaveDir) command += " --save-dir " + ShellQuote(root / "mine");
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads to the end before pclose, so the script cannot block on a full pipe; `n` bounds the
    // append because fread adds no terminator.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("no display here"), std::string::npos) << out;
    EXPECT_NE(lines[0].find(c.firstLineSays), std::string::npos) << out;

    EXPECT_EQ(ReadText(RealSave()), PlayersSave) << "the bot played on the player's save";
    // With exceptions off, a last line that is not JSON gives a discarded value, which fails the
    // object check and shows the whole output.
    const auto summary = nlohmann::json::parse(lines.back(), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << out;
    EXPECT_EQ(summary["level"], 1) << "a fresh save starts at level 1";
    EXPECT_FALSE(fs::exists(root / "home/.local/share/volley/analytics.jsonl")) << "the player's analytics were written";
    if (c.giveSaveDir) {
        EXPECT_TRUE(fs::exists(root / "mine/prefs.json")) << "the save folder given was not used";
    } else {
        // This folder starts out empty and is the script's TMPDIR, so an entry here was left by
        // the run.
        EXPECT_TRUE(fs::is_empty(root / "tmp")) << "the scratch save was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, PlayScriptTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
