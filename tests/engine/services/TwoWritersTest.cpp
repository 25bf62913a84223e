// Two processes saving into one directory at once, as two game instances do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/services/FilePreferenceStore.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

using services_test::Entries;
using services_test::ReadText;
using services_test::TempDirectory;

constexpr int32_t Sets = 200;

// Runs in a child: opens its store, says so, waits for the start, then sets
// `key` to 1 .. Sets. Exits 0 when every set was saved.
[[noreturn]] void Write(const std::filesystem::path& directory, const char* key, int ready, int start) {
    std::ostringstream errors;
    engine::FilePreferenceStore store(directory, errors);
    if (::write(ready, "r", 1) != 1) ::_exit(2);
    char go = 0;
    if (::read(start, &go, 1) != 1) ::_exit(2);
    for (int32_t n = 1; n <= Sets; ++n) {
        store.SetInt(key, n);
        store.Flush();
        if (!store.Saved()) {
            std::fprintf(stderr, "%s", errors.str().c_str());
            ::_exit(3);
        }
    }
    ::_exit(0);
}

TEST(TwoWritersTest, BothSaveEveryValueAndTheLastWholeFileWins) {
    TempDirectory dir;
    int start[2], ready[2];
    ASSERT_EQ(::pipe(start), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const char* const keys[] = {"first", "second"};
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            ::close(start[1]);
            ::close(ready[0]);
            Write(dir.path(), keys[i], ready[1], start[0]);
        }
    }
    ::close(start[0]);
    ::close(ready[1]);
    // Both stores have read the empty folder before either saves, so each
    // holds only its own key; then both start at once.
    char readyBytes[2];
    ASSERT_EQ(::read(ready[0], readyBytes, 1) + ::read(ready[0], readyBytes + 1, 1), 2);
    ::close(ready[0]);
    ASSERT_EQ(::write(start[1], "gg", 2), 2);
    ::close(start[1]);
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << keys[i] << " failed to save (status " << status << ")";
    }

    // Each writer wrote its own whole map; the file is the last of them.
    const nlohmann::json saved = nlohmann::json::parse(ReadText(dir.path() / "prefs.json"));
    EXPECT_TRUE(saved == nlohmann::json({{"first", Sets}}) || saved == nlohmann::json({{"second", Sets}})) << saved;
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
}

}  // namespace
