/*
 * Checks how the save directory is chosen and then created. The parameterized table fixes the
 * order of sources: an explicit directory, then the XDG data home, then a path under the home
 * directory, then the bare application name. The later tests work in a real temporary directory
 * and check the creation of nested folders and the reports made when a file blocks the path.
 */
#include "engine/services/SaveDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/engine/services/TempDirectory.h"

namespace {

using services_test::TempDirectory;

struct Resolution {
    const char* name;
    std::optional<std::filesystem::path> explicitDirectory;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::filesystem::path expected;
};

// An explicit directory is used as it stands, while the other sources get the name appended:
// "/data" becomes "/data/app". A relative XDG value such as "data" is skipped in favour of home,
// and an empty string counts as not set.
const Resolution Resolutions[] = {
    {"ExplicitWins", "/games/saves", "/data", "/home/p", "/games/saves"},
    {"ExplicitRelativeIsKept", "saves", "/data", "/home/p", "saves"},
    {"EmptyExplicitIsUnset", "", "/data", "/home/p", "/data/app"},
    {"XdgOverHome", std::nullopt, "/data", "/home/p", "/data/app"},
    {"XdgAlone", std::nullopt, "/data", std::nullopt, "/data/app"},
    {"EmptyXdgIsUnset", std::nullopt, "", "/home/p", "/home/p/.local/share/app"},
    {"RelativeXdgIsIgnored", std::nullopt, "data", "/home/p", "/home/p/.local/share/app"},
    {"OnlyHome", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/app"},
    {"NothingSet", std::nullopt, std::nullopt, std::nullopt, "app"},
    {"EmptyHome", std::nullopt, std::nullopt, "", "app"},
};

// Test names and failures show the case by its name.
void PrintTo(const Resolution& c, std::ostream* os) { *os << c.name; }

class SaveDirectoryResolutionTest : public testing::TestWithParam<Resolution> {};

TEST_P(SaveDirectoryResolutionTest, PicksTheFirstUsableSource) {
    const Resolution& r = GetParam();
    EXPECT_EQ(engine::ResolveSaveDirectory(r.explicitDirectory, {r.xdgDataHome, r.home}, "app"), r.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveDirectoryResolutionTest, testing::ValuesIn(Resolutions),
                         [](const testing::TestParamInfo<Resolution>& param) { return std::string(param.param.name); });

TEST(SaveDirectoryTest, CreatesMissingParents) {
    TempDirectory root;
    std::ostringstream errors;
    // With the temporary directory as home, the .local/share levels do not exist yet and must be
    // made too.
    const auto saveDir = engine::ResolveSaveDirectory(std::nullopt, {std::nullopt, root.path().string()}, "app");
    ASSERT_TRUE(engine::CreateSaveDirectory(saveDir, errors));
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / ".local" / "share" / "app"));
    // An existing directory is fine as it is.
    EXPECT_TRUE(engine::CreateSaveDirectory(saveDir, errors));
    EXPECT_EQ(errors.str(), "");
}

TEST(SaveDirectoryTest, FileInTheWayIsReportedOnce) {
    TempDirectory root;
    std::ostringstream errors;
    services_test::WriteText(root.path() / "app", "");
    EXPECT_FALSE(engine::CreateSaveDirectory(root.path() / "app", errors));
    // The blocking file is now a parent instead of the target; each failed call adds one line,
    // hence two in all.
    EXPECT_FALSE(engine::CreateSaveDirectory(root.path() / "app" / "deeper", errors));
    const auto messages = services_test::Lines(errors.str());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find((root.path() / "app").string()), std::string::npos) << messages[0];
}

}  // namespace
