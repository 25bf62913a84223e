/*
 * Holds the in-memory and the file-backed preference store to one set of expectations, all through
 * the PreferenceStore interface. Each row of Backends carries a factory; the instantiation at the
 * end runs every TEST_P once per row, and the fixture calls that row's factory with a temporary
 * directory and an error stream. Two tests also require that stream to stay empty after their
 * reads and writes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Context.h"
#include "engine/services/FilePreferenceStore.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

using services_test::TempDirectory;

// What every backend must do alike; run once per backend.
struct Backend {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever a backend
    // needs must arrive through these two parameters, which the memory store ignores.
    std::unique_ptr<engine::PreferenceStore> (*make)(const TempDirectory& dir, std::ostream& errors);
};

const Backend Backends[] = {
    {"Memory", [](const TempDirectory&, std::ostream&) -> std::unique_ptr<engine::PreferenceStore> {
         return std::make_unique<engine::MemoryPreferenceStore>();
     }},
    {"File", [](const TempDirectory& dir, std::ostream& errors) -> std::unique_ptr<engine::PreferenceStore> {
         return std::make_unique<engine::FilePreferenceStore>(dir.path(), errors);
     }},
};

// Test names and failures show the case by its name.
void PrintTo(const Backend& c, std::ostream* os) { *os << c.name; }

class PreferenceStoreTest : public testing::TestWithParam<Backend> {
protected:
    TempDirectory dir;
    std::ostringstream errors;
    // Must stay the last member: initialisers run in declaration order, so dir and errors exist
    // before make receives them, and the store is destroyed before either of them.
    std::unique_ptr<engine::PreferenceStore> store = GetParam().make(dir, errors);
};

TEST_P(PreferenceStoreTest, AbsentKeyGivesTheFallback) {
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetInt("Level"), 0);
}

TEST_P(PreferenceStoreTest, SetValueIsReadBackAndOverwritten) {
    store->SetInt("Level", 4);
    EXPECT_TRUE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 1), 4);
    store->SetInt("Level", -7);
    EXPECT_EQ(store->GetInt("Level", 1), -7);
    // Keys are exact: neither a near miss nor a different case is seen.
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_FALSE(store->HasKey("Level "));
    EXPECT_EQ(errors.str(), "");
}

// A frame's sets wait for its end; reads see them at once.
TEST_P(PreferenceStoreTest, SetsWaitForTheFlushAndAreReadAtOnce) {
    EXPECT_FALSE(store->Pending());
    store->Flush();
    EXPECT_FALSE(store->Pending()) << "a flush with nothing set";
    store->SetInt("Score", 0);
    store->SetInt("HealthLevel", 1);
    EXPECT_TRUE(store->Pending());
    // The fallback 9 must not appear: a stored 0 counts as a value, not as an absent key.
    EXPECT_EQ(store->GetInt("Score", 9), 0);
    EXPECT_EQ(store->GetInt("HealthLevel"), 1);
    store->Flush();
    EXPECT_FALSE(store->Pending());
    EXPECT_EQ(store->GetInt("HealthLevel"), 1);
    EXPECT_EQ(errors.str(), "");
}

TEST_P(PreferenceStoreTest, EveryWriteIsTraced) {
    // Created after the fixture's store, so the store has to find the trace when it writes, not
    // when it is constructed.
    engine::Context context;
    std::ostringstream trace;
    context.trace().Open(trace);
    store->SetInt("Score", 12);
    store->SetInt("Score", 12);
    store->SetInt("Level", std::numeric_limits<int32_t>::min());
    (void)store->GetInt("Score");

    const auto lines = services_test::Lines(trace.str());
    // Three sets give three lines: repeating the same value is still traced, and the read adds
    // nothing.
    ASSERT_EQ(lines.size(), 3u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["ev"], "Prefs.Set");
    EXPECT_EQ(first["obj"], nullptr);
    EXPECT_EQ(first["args"], nlohmann::json::array({"Score", 12}));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["args"], nlohmann::json::array({"Score", 12}));
    EXPECT_EQ(nlohmann::json::parse(lines[2])["args"],
              nlohmann::json::array({"Level", std::numeric_limits<int32_t>::min()}));
}

TEST_P(PreferenceStoreTest, WritesWithoutAContextOrWithTheTraceClosed) {
    store->SetInt("Score", 1);
    engine::Context context;
    store->SetInt("Score", 2);
    EXPECT_EQ(store->GetInt("Score"), 2);
}

// The row's name becomes the test's suffix, as in AbsentKeyGivesTheFallback/File, so names must be
// unique and limited to characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreTest, testing::ValuesIn(Backends),
                         [](const testing::TestParamInfo<Backend>& param) { return std::string(param.param.name); });

}  // namespace
