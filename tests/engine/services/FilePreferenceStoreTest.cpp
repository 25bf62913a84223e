#include "engine/services/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>

#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/services/AtomicFile.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

using services_test::Entries;
using services_test::Lines;
using services_test::ReadText;
using services_test::TempDirectory;
using services_test::WriteText;

constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

class FilePreferenceStoreTest : public testing::Test {
protected:
    std::filesystem::path File() const { return dir.path() / "prefs.json"; }

    TempDirectory dir;
    std::ostringstream errors;
};

TEST_F(FilePreferenceStoreTest, ValuesSurviveARestart) {
    // Keys come from the game as they are; none of them names a file.
    const std::pair<std::string, int32_t> values[] = {
        {"Level_For_Player", 3}, {"Score", Max},         {"HealthLevel", Min}, {"", 5},
        {"../outside", 6},       {"a/b", 7},             {"quote \" and \\", -1}, {"ключ", 8},
    };
    {
        engine::FilePreferenceStore store(dir.path(), errors);
        for (const auto& [key, value] : values) store.SetInt(key, value);
        store.SetInt("Score", 0);
        store.SetInt("Score", Max);
        EXPECT_TRUE(store.Saved());
    }
    engine::FilePreferenceStore restarted(dir.path(), errors);
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(restarted.HasKey(key)) << key;
        EXPECT_EQ(restarted.GetInt(key, 99), value) << key;
    }
    EXPECT_FALSE(restarted.HasKey("outside"));
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(errors.str(), "");
}

TEST_F(FilePreferenceStoreTest, EverySetIsOnDiskAtOnceAsAnObjectOfIntegers) {
    engine::FilePreferenceStore store(dir.path(), errors);
    store.SetInt("Level_For_Player", 2);
    EXPECT_EQ(nlohmann::json::parse(ReadText(File())), nlohmann::json({{"Level_For_Player", 2}}));
    store.SetInt("Score", 40);
    EXPECT_EQ(nlohmann::json::parse(ReadText(File())), nlohmann::json({{"Level_For_Player", 2}, {"Score", 40}}));
    // The file is replaced, so no temporary file stays beside it.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilePreferenceStoreTest, MissingFileMeansDefaultsWithoutAMessage) {
    engine::FilePreferenceStore store(dir.path(), errors);
    EXPECT_FALSE(store.HasKey("Level_For_Player"));
    EXPECT_EQ(store.GetInt("Level_For_Player", 1), 1);
    EXPECT_EQ(errors.str(), "");
    // Nothing is written until something is set.
    EXPECT_TRUE(Entries(dir.path()).empty());
}

TEST_F(FilePreferenceStoreTest, StaleTemporaryFileIsRemovedAndIgnoredOnOpen) {
    WriteText(File(), R"({"Score": 5})");
    WriteText(engine::AtomicTempPath(File()), R"({"Score": 6, "Lev)");
    engine::FilePreferenceStore store(dir.path(), errors);
    EXPECT_EQ(store.GetInt("Score"), 5);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(errors.str(), "");
}

struct Corruption {
    const char* name;
    const char* text;
    // Part of the one message, telling what was wrong.
    const char* problem;
};

const Corruption Corruptions[] = {
    {"NotJson", "hello", "line 1, column 1"},
    {"Truncated", "{\"Score\": 5, \"Lev", "line 1, column 18: syntax error while parsing object key"},
    {"TruncatedOnSecondLine", "{\n  \"Score\": 5,\n  \"Le", "line 3, column 6"},
    {"Empty", "", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
    {"Array", "[1, 2]", "type array, not an object"},
    {"Number", "7", "type number, not an object"},
    {"Null", "null", "type null, not an object"},
    {"StringValue", R"({"Score": 5, "Level": "3"})", R"(the value of "Level" ("3") is a string, not an integer)"},
    {"FloatValue", R"({"Level": 3.5})", R"(the value of "Level" (3.5) is not a whole number)"},
    {"WholeFloatValue", R"({"Level": 3.0})", "not a whole number"},
    {"BoolValue", R"({"Level": true})", "a boolean, not an integer"},
    {"NestedValue", R"({"Level": {"x": 1}})", "an object, not an integer"},
    {"AboveRange", R"({"Score": 2147483648})", "(2147483648) is outside the 32-bit integer range"},
    {"BelowRange", R"({"Score": -2147483649})", "(-2147483649) is outside the 32-bit integer range"},
    {"AboveSigned64", R"({"Score": 18446744073709551615})", "outside the 32-bit integer range"},
};

// Test names and failures show the case by its name.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class CorruptFileTest : public FilePreferenceStoreTest, public testing::WithParamInterface<Corruption> {};

TEST_P(CorruptFileTest, IsKeptAsideWithOneMessageAndDefaults) {
    const Corruption& c = GetParam();
    WriteText(File(), c.text);
    engine::FilePreferenceStore store(dir.path(), errors);

    EXPECT_FALSE(store.HasKey("Score"));
    EXPECT_FALSE(store.HasKey("Level"));
    const auto messages = Lines(errors.str());
    ASSERT_EQ(messages.size(), 1u) << errors.str();
    EXPECT_NE(messages[0].find(File().string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(c.problem), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("prefs.json.corrupt-1"), std::string::npos) << messages[0];
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json.corrupt-1"});
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt-1"), c.text);

    // The game goes on from defaults and saves normally; the copy stays.
    store.SetInt("Level", 1);
    engine::FilePreferenceStore restarted(dir.path(), errors);
    EXPECT_EQ(restarted.GetInt("Level"), 1);
    EXPECT_EQ(Lines(errors.str()).size(), 1u);
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt-1"), c.text);
}

INSTANTIATE_TEST_SUITE_P(Corruptions, CorruptFileTest, testing::ValuesIn(Corruptions),
                         [](const testing::TestParamInfo<Corruption>& param) { return std::string(param.param.name); });

TEST_F(FilePreferenceStoreTest, EarlierCorruptCopiesAreNotOverwritten) {
    WriteText(File(), "first");
    { engine::FilePreferenceStore store(dir.path(), errors); }
    WriteText(File(), "second");
    { engine::FilePreferenceStore store(dir.path(), errors); }
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt-2"), "second");
    EXPECT_EQ(Lines(errors.str()).size(), 2u);
}

TEST_F(FilePreferenceStoreTest, UnreadableFileIsMovedAsideToo) {
    std::filesystem::create_directory(File());
    WriteText(File() / "inside", "kept");
    engine::FilePreferenceStore store(dir.path(), errors);
    EXPECT_FALSE(store.HasKey("Score"));
    const auto messages = Lines(errors.str());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("cannot be read"), std::string::npos) << messages[0];
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt-1" / "inside"), "kept");
    store.SetInt("Score", 3);
    EXPECT_TRUE(store.Saved());
}

TEST_F(FilePreferenceStoreTest, CorruptFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    // A directory path so long that the file's name fits the system's limit
    // and the name of its copy does not: the rename fails, even for root.
    std::filesystem::path deep = dir.path();
    const std::string part(200, 'd');
    while (deep.string().size() + 1 + part.size() + std::string("/prefs.json").size() < PATH_MAX - 8) deep /= part;
    deep /= std::string(PATH_MAX - 8 - deep.string().size() - std::string("/prefs.json").size() - 1, 'e');
    std::filesystem::create_directories(deep);
    const auto file = deep / "prefs.json";
    ASSERT_LT(file.string().size(), static_cast<size_t>(PATH_MAX));
    WriteText(file, "{\"Level\": 7, broken");

    engine::FilePreferenceStore store(deep, errors);
    const auto messages = Lines(errors.str());
    ASSERT_EQ(messages.size(), 1u) << errors.str();
    EXPECT_NE(messages[0].find("could not be moved aside"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("kept in memory only"), std::string::npos) << messages[0];
    store.SetInt("Level", 2);
    EXPECT_FALSE(store.Saved());
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_EQ(ReadText(file), "{\"Level\": 7, broken") << "the player's only copy was replaced";
    EXPECT_EQ(Lines(errors.str()).size(), 1u) << "no second message for the skipped saves";
}

struct Unwritable {
    const char* name;
    // Sets up the save directory so that no write can succeed.
    std::filesystem::path (*prepare)(const std::filesystem::path& root);
    const char* problem;
};

const Unwritable UnwritableCases[] = {
    {"DirectoryMissing", [](const std::filesystem::path& root) { return root / "missing"; },
     "No such file or directory"},
    {"DirectoryUnderAFile",
     [](const std::filesystem::path& root) {
         WriteText(root / "blocker", "");
         return root / "blocker" / "save";
     },
     "Not a directory"},
    {"TemporaryFileBlocked",
     [](const std::filesystem::path& root) {
         WriteText(root / "prefs.json", R"({"Score": 5})");
         std::filesystem::create_directory(root / "prefs.json.tmp");
         WriteText(root / "prefs.json.tmp" / "x", "");
         return root;
     },
     "Is a directory"},
};

// Test names and failures show the case by its name.
void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }

class UnwritableTest : public FilePreferenceStoreTest, public testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableTest, FailureIsReportedOnceAndValuesStayInMemory) {
    const std::filesystem::path saveDir = GetParam().prepare(dir.path());
    const std::string before = ReadText(saveDir / "prefs.json");
    engine::FilePreferenceStore store(saveDir, errors);
    store.SetInt("Score", 8);
    store.SetInt("Level", 2);
    store.SetInt("Score", 9);

    EXPECT_FALSE(store.Saved());
    EXPECT_EQ(store.GetInt("Score"), 9);
    EXPECT_EQ(store.GetInt("Level"), 2);
    const auto messages = Lines(errors.str());
    ASSERT_EQ(messages.size(), 1u) << errors.str();
    EXPECT_NE(messages[0].find("could not save"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(GetParam().problem), std::string::npos) << messages[0];
    // Whatever was on disk is untouched.
    EXPECT_EQ(ReadText(saveDir / "prefs.json"), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableTest, testing::ValuesIn(UnwritableCases),
                         [](const testing::TestParamInfo<Unwritable>& param) { return std::string(param.param.name); });

TEST_F(FilePreferenceStoreTest, KeyThatIsNotTextStaysInMemoryAndTheRestIsSaved) {
    const std::string notUtf8 = "bad\xff";
    {
        engine::FilePreferenceStore store(dir.path(), errors);
        store.SetInt("Score", 4);
        store.SetInt(notUtf8, 5);
        store.SetInt("Level", 6);
        EXPECT_EQ(store.GetInt(notUtf8), 5);
    }
    engine::FilePreferenceStore restarted(dir.path(), errors);
    EXPECT_EQ(restarted.GetInt("Score"), 4);
    EXPECT_EQ(restarted.GetInt("Level"), 6);
    EXPECT_FALSE(restarted.HasKey(notUtf8));
    EXPECT_EQ(errors.str(), "");
}

}  // namespace
