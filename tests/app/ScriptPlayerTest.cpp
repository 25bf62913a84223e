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
        dir = std::filesystem::temp_directory_path() / ("volley-script-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "folder");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ScriptPlayerTest, ReadsAFileAndRefusesWhatIsNotOne) {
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
        {"folder", false, "not a regular file"},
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

}  // namespace
