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

#include "engine/services/AtomicFile.h"
#include "engine/services/FilePreferenceStore.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

using services_test::Entries;
using services_test::ReadText;
using services_test::TempDirectory;

const char* const Keys[] = {"a", "b", "c"};

// Runs in the child: frame after frame sets a, b, c to n and flushes, n one
// higher each frame, until killed, starting from one above the value it
// finds. A frame is one save, so any file on disk must show a = b = c,
// whenever the kill lands among the sets. A byte on `acknowledged` follows
// every flush that reported itself saved.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& directory, int acknowledged) {
    std::ostringstream errors;
    engine::FilePreferenceStore store(directory, errors);
    if (!errors.str().empty() || !store.HasKey("c")) ::_exit(2);
    for (int32_t n = store.GetInt("c") + 1;; ++n) {
        for (const char* key : Keys) store.SetInt(key, n);
        store.Flush();
        if (!store.Saved()) ::_exit(3);
        const char done = 1;
        if (::write(acknowledged, &done, 1) != 1) ::_exit(4);
    }
}

TEST(PreferenceStoreKillTest, KilledWriterLeavesTheOldOrTheNewFile) {
    TempDirectory dir;
    const std::filesystem::path file = dir.path() / "prefs.json";
    {
        engine::FilePreferenceStore seed(dir.path());
        for (const char* key : Keys) seed.SetInt(key, 0);
        seed.Flush();
    }

    // The kill waits for a few saved frames, then lands a random moment later,
    // so it falls among the writes however slow the disk is.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> framesBeforeKill(0, 4);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int64_t lastA = 0;
    constexpr int Rounds = 20;
    for (int rounds = 0; rounds < Rounds; ++rounds) {
        int acknowledged[2];
        ASSERT_EQ(::pipe(acknowledged), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acknowledged[0]);
            WriteUntilKilled(dir.path(), acknowledged[1]);
        }
        ::close(acknowledged[1]);
        const int waitFor = framesBeforeKill(random);
        int seen = 0;
        for (char byte; seen < waitFor && ::read(acknowledged[0], &byte, 1) == 1;) ++seen;
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Closed only now: a write into a closed pipe would end the writer before the kill does.
        ::close(acknowledged[0]);
        ASSERT_EQ(seen, waitFor) << "the writer stopped by itself in round " << rounds;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself in round " << rounds << " (status " << status << ")";

        // At most the one temporary file of the interrupted write lies beside it.
        const auto entries = Entries(dir.path());
        const std::string temp = engine::AtomicTempPath(file, child).filename().string();
        ASSERT_TRUE(entries == std::vector<std::string>{"prefs.json"} ||
                    entries == (std::vector<std::string>{"prefs.json", temp}))
            << "round " << rounds << ": " << testing::PrintToString(entries);

        const std::string text = ReadText(file);
        nlohmann::json state;
        ASSERT_NO_THROW(state = nlohmann::json::parse(text)) << "round " << rounds << ": " << text;
        ASSERT_TRUE(state.is_object() && state.size() == 3u) << text;
        const int64_t a = state.at("a"), b = state.at("b"), c = state.at("c");
        ASSERT_TRUE(a == b && b == c) << "round " << rounds << ": a frame's save was split: " << text;
        ASSERT_GE(a - lastA, seen) << "a saved frame was lost in round " << rounds << ": " << text;
        lastA = a;

        // The next run reads that state as it is and clears the leftover.
        std::ostringstream errors;
        engine::FilePreferenceStore reopened(dir.path(), errors);
        EXPECT_EQ(errors.str(), "");
        EXPECT_EQ(reopened.GetInt("c", -1), c);
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
    }
    // The writer got far enough for the kills to land among its writes.
    EXPECT_GT(lastA, 0);
}

}  // namespace
