/*
 * Parses each .txt script found under docs, then plays two of them through whole runs of the game
 * and checks the trace and the summary.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Script.h"
#include "tests/support/RunVolley.h"

// The scripts the README and the screenshots name must keep working as the
// game changes: they are what a new user runs first.
namespace {

// docs must sit beside the data directory, whose path must not end in a slash, or parent_path
// would only strip that slash.
const std::filesystem::path Docs = std::filesystem::path(VOLLEY_SHIPPED_DATA_DIR).parent_path() / "docs";

TEST(DocumentedScripts, EveryScriptUnderDocsParses) {
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Docs)) {
        if (entry.path().extension() != ".txt") continue;
        ++seen;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        EXPECT_TRUE(ParseScript(text.str(), entry.path().string(), error)) << error;
    }
    // Without this floor, a docs tree with no .txt files would pass with nothing parsed.
    EXPECT_GE(seen, 2) << "no scripts found under " << Docs;
}

TEST(DocumentedScripts, TheReadmesExampleStartsTheLevelAndFiresAVolleyASecond) {
    testing_support::VolleyRun run("readme-example");
    run.Run("--seconds 10 --script " + testing_support::ShellQuote(Docs / "examples" / "taps.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    EXPECT_EQ(run.Events("GameStarter.GameStarted").size(), 1u);
    // The count is exact, so one tap more in taps.txt, or one dropped during the reload, fails
    // here.
    EXPECT_EQ(run.Events("Shooter.Shoot").size(), 6u);
    EXPECT_EQ(run.Summary()["outcome"], "playing");
}

TEST(DocumentedScripts, TheWinPicturesGameIsWon) {
    testing_support::VolleyRun run("win-picture");
    run.Run("--seconds 60 --script " + testing_support::ShellQuote(Docs / "screenshots" / "win.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.Errors();
    EXPECT_EQ(run.Summary()["outcome"], "won");
}

}  // namespace
