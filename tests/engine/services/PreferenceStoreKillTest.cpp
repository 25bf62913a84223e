// A writer killed at any moment must leave a file that reads as one of the
// states it wrote, never a broken one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/services/FilePreferenceStore.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

using services_test::Entries;
using services_test::ReadText;
using services_test::TempDirectory;

const char* const Keys[] = {"a", "b", "c"};

// Runs in the child: sets a, b, c to n, then to n + 1, and so on until
// killed, starting from one above the last value of c it finds (a round cut
// short is done again). Each set is one file state, so any file on disk must
// show a >= b >= c >= a - 1.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& directory) {
    std::ostringstream errors;
    engine::FilePreferenceStore store(directory, errors);
    if (!errors.str().empty() || !store.HasKey("c")) ::_exit(2);
    for (int32_t n = store.GetInt("c") + 1;; ++n) {
        for (const char* key : Keys) {
            store.SetInt(key, n);
            if (!store.Saved()) ::_exit(3);
        }
    }
}

TEST(PreferenceStoreKillTest, KilledWriterLeavesTheOldOrTheNewFile) {
    TempDirectory dir;
    const std::filesystem::path file = dir.path() / "prefs.json";
    {
        engine::FilePreferenceStore seed(dir.path());
        for (const char* key : Keys) seed.SetInt(key, 0);
    }

    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicroseconds(300, 6000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int64_t lastA = 0;
    int rounds = 0;
    for (; rounds < 30 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteUntilKilled(dir.path());
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself in round " << rounds << " (status " << status << ")";

        // At most the one temporary file of the interrupted write lies beside it.
        const auto entries = Entries(dir.path());
        ASSERT_TRUE(entries == std::vector<std::string>{"prefs.json"} ||
                    entries == (std::vector<std::string>{"prefs.json", "prefs.json.tmp"}))
            << "round " << rounds << ": " << testing::PrintToString(entries);

        const std::string text = ReadText(file);
        nlohmann::json state;
        ASSERT_NO_THROW(state = nlohmann::json::parse(text)) << "round " << rounds << ": " << text;
        ASSERT_TRUE(state.is_object() && state.size() == 3u) << text;
        const int64_t a = state.at("a"), b = state.at("b"), c = state.at("c");
        ASSERT_TRUE(a >= b && b >= c && c >= a - 1) << "round " << rounds << ": " << text;
        ASSERT_GE(a, lastA) << "a committed write was lost in round " << rounds;
        lastA = a;

        // The next run reads that state as it is and clears the leftover.
        std::ostringstream errors;
        engine::FilePreferenceStore reopened(dir.path(), errors);
        EXPECT_EQ(errors.str(), "");
        EXPECT_EQ(reopened.GetInt("c", -1), c);
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
    }
    EXPECT_GE(rounds, 5);
    // The writer got far enough for the kills to land among its writes.
    EXPECT_GT(lastA, 0);
}

}  // namespace
