/*
 * Drives a preference store against a real temporary directory and checks both what it returns and
 * what is on disk afterwards. The usual path is to open a store, set values, flush or let it go
 * out of scope, then parse prefs.json directly or open a second store on the same directory.
 * Stores opened in a test body report to the fixture's one error stream, so message counts add up
 * over reopenings. Tables of cases cover saves that are corrupt, unreadable, reached through links
 * or impossible to write, and each case sets up the disk before the store opens.
 */
#include "engine/services/FilePreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/services/AtomicFile.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

using services_test::Entries;
using services_test::Lines;
using services_test::ReadText;
using services_test::TempDirectory;
using services_test::WriteText;

// The ends of the range a stored value may have. The first values beyond them, -2147483649 and
// 2147483648, are in the corruption table as BelowRange and AboveRange.
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

class FilePreferenceStoreTest : public testing::Test {
protected:
    std::filesystem::path File() const { return dir.path() / "prefs.json"; }

    TempDirectory dir;
    // Stores are locals of the test bodies, so they are destroyed before this stream. That order
    // matters because a closing store may still write, and report a failure here.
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
        // The last set before a flush wins: Score goes from Max to 0 and back, and the restarted
        // store must return 2147483647.
        store.SetInt("Score", 0);
        store.SetInt("Score", Max);
        store.Flush();
        EXPECT_TRUE(store.Saved());
    }
    engine::FilePreferenceStore restarted(dir.path(), errors);
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(restarted.HasKey(key)) << key;
        // No value in the table is 99, so a key that was lost cannot pass for one that was loaded.
        EXPECT_EQ(restarted.GetInt(key, 99), value) << key;
    }
    // The key "../outside" must stay whole. It is neither shortened to its last part nor turned
    // into a second file beside prefs.json.
    EXPECT_FALSE(restarted.HasKey("outside"));
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(errors.str(), "");
}

// Identifies the file behind a path, following links, and gives 0 when stat fails. A replacement
// is written while the old file still exists, so it has another inode number; an unchanged number
// shows that no new file was renamed into place, which comparing contents could not tell.
ino_t Inode(const std::filesystem::path& file) {
    struct stat s {};
    return ::stat(file.c_str(), &s) == 0 ? s.st_ino : 0;
}

// A frame's sets are one save: until the flush the file holds the state of
// the last one, whatever the reads say.
TEST_F(FilePreferenceStoreTest, TheSetsBeforeAFlushReachTheDiskTogetherAsAnObjectOfIntegers) {
    engine::FilePreferenceStore store(dir.path(), errors);
    store.SetInt("Score", 40);
    store.SetInt("Level_For_Player", 2);
    // Reads are answered from memory at once, while Pending and the empty directory show that the
    // disk does not have the values yet.
    EXPECT_EQ(store.GetInt("Score"), 40);
    EXPECT_TRUE(store.Pending());
    EXPECT_TRUE(Entries(dir.path()).empty()) << "written before the flush";
    store.Flush();
    EXPECT_FALSE(store.Pending());
    EXPECT_EQ(nlohmann::json::parse(ReadText(File())), nlohmann::json({{"Level_For_Player", 2}, {"Score", 40}}));

    // A flush with nothing set writes nothing: the file is not even replaced.
    const ino_t written = Inode(File());
    store.Flush();
    EXPECT_EQ(Inode(File()), written);

    store.SetInt("Score", 0);
    store.SetInt("HealthLevel", 1);
    EXPECT_EQ(nlohmann::json::parse(ReadText(File())), nlohmann::json({{"Level_For_Player", 2}, {"Score", 40}}));
    store.Flush();
    EXPECT_EQ(nlohmann::json::parse(ReadText(File())),
              nlohmann::json({{"HealthLevel", 1}, {"Level_For_Player", 2}, {"Score", 0}}));
    // The file is replaced, so no temporary file stays beside it.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(errors.str(), "");
}

// A run that ends without a last flush (an exit, an error) still saves.
TEST_F(FilePreferenceStoreTest, ClosingWritesWhatIsNotYetFlushed) {
    {
        // The 7 is flushed but the 9 is only set, so a 9 on disk can come only from the destructor
        // at the end of this block.
        engine::FilePreferenceStore store(dir.path(), errors);
        store.SetInt("Score", 7);
        store.Flush();
        store.SetInt("Score", 9);
    }
    EXPECT_EQ(nlohmann::json::parse(ReadText(File())), nlohmann::json({{"Score", 9}}));
    // Nothing set: the file is left as it is.
    const ino_t written = Inode(File());
    { engine::FilePreferenceStore store(dir.path(), errors); }
    EXPECT_EQ(Inode(File()), written);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(FilePreferenceStoreTest, MissingFileMeansDefaultsWithoutAMessage) {
    engine::FilePreferenceStore store(dir.path(), errors);
    EXPECT_FALSE(store.HasKey("Level_For_Player"));
    EXPECT_EQ(store.GetInt("Level_For_Player", 1), 1);
    EXPECT_EQ(errors.str(), "");
    // Nothing is written until something is set.
    EXPECT_TRUE(Entries(dir.path()).empty());
}

// A process id above any the system hands out: never a running writer.
constexpr pid_t NoSuchProcess = std::numeric_limits<pid_t>::max() - 1;

TEST_F(FilePreferenceStoreTest, OpeningRemovesOnlyTheTemporaryFilesNoWriterWillRename) {
    // The table pins down which names count as leftovers: after "prefs.json.tmp-" there must be a
    // plain process id, and that process must be gone or be this one. A trailing x, an empty id, a
    // minus sign or another file's prefix leaves the file alone, as does the id of the parent
    // process, which is still running.
    struct Leftover {
        std::string name;
        bool removed;
    };
    const std::string dead = std::to_string(NoSuchProcess);
    const Leftover leftovers[] = {
        {"prefs.json.tmp-" + dead, true},                         // a writer killed half-way
        {"prefs.json.tmp-" + std::to_string(::getpid()), true},    // this process writes from one thread
        {"prefs.json.tmp-" + std::to_string(::getppid()), false},  // a running writer's
        {"prefs.json.tmp-" + dead + "x", false},
        {"prefs.json.tmp-", false},
        {"prefs.json.tmp--5", false},
        {"prefs.json.tmp", false},
        {"analytics.jsonl.tmp-" + dead, false},
    };
    WriteText(File(), R"({"Score": 5})");
    // The leftovers hold a cut-off save with another Score, so reading one in place of prefs.json
    // could not give the 5 and the empty error stream expected below.
    for (const Leftover& l : leftovers) WriteText(dir.path() / l.name, R"({"Score": 6, "Lev)");
    std::filesystem::create_directory(dir.path() / ("prefs.json.tmp-" + dead + "0"));
    // The relative target resolves to the real save beside the link. A check that followed the
    // link would see a regular file, so the link's own type has to be looked at.
    std::filesystem::create_symlink("prefs.json", dir.path() / ("prefs.json.tmp-" + dead + "1"));

    engine::FilePreferenceStore store(dir.path(), errors);
    EXPECT_EQ(store.GetInt("Score"), 5);
    EXPECT_EQ(errors.str(), "");
    for (const Leftover& l : leftovers) EXPECT_EQ(std::filesystem::exists(dir.path() / l.name), !l.removed) << l.name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ("prefs.json.tmp-" + dead + "0"))) << "not a file: not ours";
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / ("prefs.json.tmp-" + dead + "1"))) << "not a file: not ours";
}

struct Corruption {
    const char* name;
    // A std::string rather than a pointer, because several cases are put together at run time from
    // thousands of repeated characters.
    std::string text;
    // Part of the one message, telling what was wrong.
    const char* problem;
};

// Positions in the expected messages point just past the last character of a cut-off text:
// Truncated has 17 characters and fails at column 18, and the third line of TruncatedOnSecondLine
// has 5 and fails at column 6. DeeplyNestedObjects already fails at its second brace, where a key
// is due. DeeplyNestedArrays is never closed but is reported by its type. LargerThanASave is
// well-formed JSON, 11 characters before the padding and one after, so it is 12 bytes over the
// limit and only its size can refuse it.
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
    // Too large for a double: the library refuses the token, not the parse.
    {"NumberTooLarge", R"({"Score": 1e309})", R"(the value of "Score" (1e309) is too large for a number)"},
    {"NegativeNumberTooLarge", R"({"Level": 1, "Score": -1e309})", "(-1e309) is too large for a number"},
    {"TopLevelNumberTooLarge", "1e309", "number overflow parsing '1e309'"},
    // Printing or freeing a value this deep would recurse past the stack.
    {"DeeplyNestedValue", "{\"Level\": " + std::string(50000, '[') + std::string(50000, ']') + "}",
     R"(the value of "Level" is an array, not an integer)"},
    {"DeeplyNestedObjects", std::string(50000, '{'), "line 1, column 2"},
    {"DeeplyNestedArrays", std::string(50000, '['), "type array, not an object"},
    // Messages show a short prefix of what they quote.
    {"LongString", R"({"Score": ")" + std::string(100000, 'y') + "\"}", "is a string, not an integer"},
    {"LongKey", "{\"" + std::string(100000, 'k') + "\": true}", "... (100000 bytes) (true) is a boolean"},
    {"LongBadToken", R"({"Score": ")" + std::string(100000, 'z'), "missing closing quote; last read: '\"zzz"},
    {"ControlCharactersInAString", R"({"Score": "a\u0001\nb"})", R"(("a\u0001\nb") is a string)"},
    {"RawControlCharacter", "{\"Score\": \"a\x01", "last read: '\"a<U+0001>'"},
    {"LargerThanASave", "{\"Score\": 5" + std::string(engine::FilePreferenceStore::MaxFileBytes, ' ') + "}",
     "is larger than the limit of 1048576 bytes"},
};

// Test names and failures show the case by its name.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class CorruptFileTest : public FilePreferenceStoreTest, public testing::WithParamInterface<Corruption> {};

// The text goes through one opening that must report and move it, then a save and a second opening
// that must find a normal file.
TEST_P(CorruptFileTest, IsKeptAsideWithOneMessageAndDefaults) {
    const Corruption& c = GetParam();
    WriteText(File(), c.text);
    engine::FilePreferenceStore store(dir.path(), errors);

    // A file is taken whole or not at all: StringValue has a valid Score of 5 beside its bad
    // Level, and still neither key may be present.
    EXPECT_FALSE(store.HasKey("Score"));
    EXPECT_FALSE(store.HasKey("Level"));
    const auto messages = Lines(errors.str());
    // An assertion rather than an expectation, since the lines below index messages[0].
    ASSERT_EQ(messages.size(), 1u) << errors.str();
    EXPECT_NE(messages[0].find(File().string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(c.problem), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("prefs.json.corrupt-1"), std::string::npos) << messages[0];
    // The bound grows with the path, which the message contains, and leaves 400 bytes for the
    // rest. The 100000 characters of LongString or LongKey would break it if they were quoted in
    // full.
    EXPECT_LT(messages[0].size(), 2 * File().string().size() + 400) << "no whole bad value: " << messages[0].substr(0, 600);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json.corrupt-1"});
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt-1"), c.text);

    // The game goes on from defaults and saves normally; the copy stays.
    store.SetInt("Level", 1);
    store.Flush();
    engine::FilePreferenceStore restarted(dir.path(), errors);
    EXPECT_EQ(restarted.GetInt("Level"), 1);
    // Both openings write to the same stream, so a count still at 1 means the second one found
    // nothing to complain about.
    EXPECT_EQ(Lines(errors.str()).size(), 1u);
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt-1"), c.text);
}

// The case name becomes part of the test name, so it must be unique within its table and use only
// letters, digits and underscores. The same holds for the other tables here.
INSTANTIATE_TEST_SUITE_P(Corruptions, CorruptFileTest, testing::ValuesIn(Corruptions),
                         [](const testing::TestParamInfo<Corruption>& param) { return std::string(param.param.name); });

// Neither text is JSON, so each opening moves the file aside. The second finds the name ending in
// 1 taken and goes on to 2, and the two openings leave two messages.
TEST_F(FilePreferenceStoreTest, EarlierCorruptCopiesAreNotOverwritten) {
    WriteText(File(), "first");
    { engine::FilePreferenceStore store(dir.path(), errors); }
    WriteText(File(), "second");
    { engine::FilePreferenceStore store(dir.path(), errors); }
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt-2"), "second");
    EXPECT_EQ(Lines(errors.str()).size(), 2u);
}

// A save whose contents the store cannot get at, unlike a corrupt one, which it can read and
// judge. The difference decides the outcome: a corrupt file is moved aside and replaced, while
// this one stays in place and blocks saving for the run.
struct Unreadable {
    const char* name;
    // Puts something that cannot be read in place of `file`.
    void (*prepare)(const std::filesystem::path& file);
    const char* problem;
    // Permission bits do not hold for root: open the store as another user.
    bool asUnprivilegedUser = false;
};

const Unreadable UnreadableCases[] = {
    {"NoReadPermission",
     [](const std::filesystem::path& file) {
         // The 7 differs from the 2 that OpenAndSet stores, so a file that was written over would
         // show.
         WriteText(file, R"({"Level_For_Player": 7})");
         std::filesystem::permissions(file, std::filesystem::perms::none);
     },
     "cannot be opened: Permission denied", true},
    {"Directory",
     [](const std::filesystem::path& file) {
         std::filesystem::create_directory(file);
         // An entry inside makes the directory non-empty, so it can be neither removed as an empty
         // one nor replaced by a rename.
         WriteText(file / "inside", "kept");
     },
     "is not a regular file but a directory"},
    // Reading would wait for a writer for ever.
    {"NamedPipe", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
     "is not a regular file but a named pipe"},
    // Reading would never end.
    {"LinkToADevice", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
     "(a link to /dev/zero) is not a regular file but a device"},
    {"LoopOfLinks",
     [](const std::filesystem::path& file) {
         // The two relative links point at each other, so following them never reaches a file and
         // has to be ended by a count.
         std::filesystem::create_symlink("prefs.json.b", file);
         std::filesystem::create_symlink("prefs.json", file.parent_path() / "prefs.json.b");
     },
     "is a chain of more than 40 symbolic links"},
};

// Test names and failures show the case by its name.
void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

// What a store said and did when opened on a save directory and set once.
struct OpenedStore {
    std::string errors;
    // These defaults are the opposite of what the unreadable cases expect, which is false and 2.
    bool saved = true;
    int32_t level = 0;
};

// Collects plain values instead of using the fixture's stream, so that the same function can run
// in a child process and its result be sent back as text. The messages are copied while the store
// is still open, so anything said on closing is not among them.
OpenedStore OpenAndSet(const std::filesystem::path& saveDir) {
    std::ostringstream errors;
    engine::FilePreferenceStore store(saveDir, errors);
    store.SetInt("Level_For_Player", 2);
    store.Flush();
    return {errors.str(), store.Saved(), store.GetInt("Level_For_Player")};
}

// The same in a child process that runs as the unprivileged user "nobody";
// nothing when it could not be started, could not switch, or failed.
std::optional<OpenedStore> OpenAndSetAsNobody(const std::filesystem::path& saveDir) {
    constexpr uid_t Nobody = 65534;
    // Nobody may enter, and rename in, the save directory.
    std::filesystem::permissions(saveDir, std::filesystem::perms::all);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    // The child works on a copy of this process's memory, so nothing it stores is visible here and
    // the result has to travel through the pipe.
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    // The child leaves through _exit, which skips the exit handlers and the destructors of the
    // objects it copied from the test process, and does not let it carry on with the remaining
    // tests.
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The group must change first: once the user id is no longer root's, the process may not
        // switch its group any more.
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(3);
        const OpenedStore opened = OpenAndSet(saveDir);
        // The reply is a digit for saved, the level, a newline and then the messages: an unsaved
        // level of 2 starts with "02" on its own line. Newlines within the messages do no harm, as
        // only the first one is searched for.
        const std::string reply = std::string(opened.saved ? "1" : "0") + std::to_string(opened.level) + "\n" + opened.errors;
        // A partial write counts as a failure and ends the child with status 4, which the parent
        // turns into an empty result.
        const bool sent = ::write(pipeEnds[1], reply.data(), reply.size()) == static_cast<ssize_t>(reply.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    std::string reply;
    char buffer[4096];
    // The parent has closed its own write end, so read returns 0 once the child is gone; with that
    // end open the loop would wait for ever. Reading before waitpid also matters: a child blocked
    // on a full pipe would never exit.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 0 means that the whole reply was sent, so the parsing below can count on a digit, a
    // number and a newline being there.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const size_t lineEnd = reply.find('\n');
    // For a reply starting with "02" and a newline, lineEnd is 2: character 0 gives saved as
    // false, the one character from position 1 gives level 2, and the text from position 3 is the
    // messages.
    return OpenedStore{reply.substr(lineEnd + 1), reply[0] == '1', std::stoi(reply.substr(1, lineEnd - 1))};
}

class UnreadableTest : public FilePreferenceStoreTest, public testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableTest, IsLeftWhereItIsAndTheRunKeepsItsValuesInMemory) {
    const Unreadable& c = GetParam();
    c.prepare(File());
    // Taken after the case is prepared, so its own extra entries, such as prefs.json.b, belong to
    // the expected state.
    const auto before = Entries(dir.path());
    // symlink_status looks at the entry itself. Following it would report the device behind
    // LinkToADevice and fail on the loop of links.
    const auto type = std::filesystem::symlink_status(File()).type();

    std::optional<OpenedStore> opened;
    if (c.asUnprivilegedUser && ::geteuid() == 0) {
        opened = OpenAndSetAsNobody(dir.path());
        // Root reads through permission bits, so the case runs as nobody;
        // a child that cannot switch, or that fails, fails the case.
        ASSERT_TRUE(opened) << "the child running as the user nobody did not report back";
    } else {
        opened = OpenAndSet(dir.path());
    }

    EXPECT_EQ(opened->level, 2);
    EXPECT_FALSE(opened->saved);
    const auto messages = Lines(opened->errors);
    ASSERT_EQ(messages.size(), 1u) << opened->errors;
    EXPECT_NE(messages[0].find(File().string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(c.problem), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("left as it is"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("kept in memory only"), std::string::npos) << messages[0];
    // Not moved, not replaced, nothing beside it.
    EXPECT_EQ(Entries(dir.path()), before);
    EXPECT_EQ(std::filesystem::symlink_status(File()).type(), type);
    if (type == std::filesystem::file_type::regular) {
        EXPECT_EQ(ReadText(File()), R"({"Level_For_Player": 7})");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableTest, testing::ValuesIn(UnreadableCases),
                         [](const testing::TestParamInfo<Unreadable>& param) { return std::string(param.param.name); });

struct LinkedSave {
    const char* name;
    // What `save/prefs.json` links to, given the folders `save` and `real`.
    std::filesystem::path (*link)(const std::filesystem::path& save, const std::filesystem::path& real);
    // Written to real/prefs.json first; null: no file there.
    const char* before;
    // The Score expected on opening. It is 0 when the target is missing or corrupt, which is also
    // what GetInt gives for an absent key.
    int32_t loaded;
    // Messages expected over both openings in the test, not per opening.
    size_t messages = 0;
};

// A relative target is resolved from the folder that holds the link, not from the working
// directory, so "../real/prefs.json" inside save leads to the sibling folder real.
const LinkedSave LinkedSaves[] = {
    {"Relative", [](const auto&, const auto&) { return std::filesystem::path("../real/prefs.json"); },
     R"({"Score": 5})", 5},
    {"Absolute", [](const auto&, const auto& real) { return real / "prefs.json"; }, R"({"Score": 5})", 5},
    {"ChainOfTwo",
     [](const auto& save, const auto&) {
         // The second link is made while the first one's target is being worked out, so it already
         // exists when the test lists the save folder.
         std::filesystem::create_symlink("../real/prefs.json", save / "middle.json");
         return std::filesystem::path("middle.json");
     },
     R"({"Score": 5})", 5},
    // The first save makes the target.
    {"ToAMissingFile", [](const auto&, const auto& real) { return real / "prefs.json"; }, nullptr, 0},
    // The corrupt target is kept aside in its own folder; the link stays.
    {"ToACorruptFile", [](const auto&, const auto& real) { return real / "prefs.json"; }, "{broken", 0, 1},
};

// Test names and failures show the case by its name.
void PrintTo(const LinkedSave& c, std::ostream* os) { *os << c.name; }

class LinkedSaveTest : public FilePreferenceStoreTest, public testing::WithParamInterface<LinkedSave> {};

TEST_P(LinkedSaveTest, EverySaveReplacesTheTargetAndKeepsTheLink) {
    const LinkedSave& c = GetParam();
    const auto save = dir.path() / "save", real = dir.path() / "real";
    std::filesystem::create_directories(save);
    std::filesystem::create_directories(real);
    if (c.before) WriteText(real / "prefs.json", c.before);
    std::filesystem::create_symlink(c.link(save, real), save / "prefs.json");
    const auto saveEntries = Entries(save);
    {
        engine::FilePreferenceStore store(save, errors);
        EXPECT_EQ(store.GetInt("Score"), c.loaded);
        // Two saves are needed: the second shows that the link is still followed after the first
        // has replaced the file behind it. If the first had put a plain file in the link's place,
        // the 5 would never reach the folder real.
        store.SetInt("Level", 4);
        store.Flush();
        store.SetInt("Level", 5);
        store.Flush();
        EXPECT_TRUE(store.Saved());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(save / "prefs.json"));
    EXPECT_EQ(Entries(save), saveEntries) << "nothing written beside the link";
    const nlohmann::json written = nlohmann::json::parse(ReadText(real / "prefs.json"));
    EXPECT_EQ(written.value("Level", -1), 5);
    // In the missing and corrupt cases no Score is written, and the default of 0 then equals the
    // loaded value.
    EXPECT_EQ(written.value("Score", 0), c.loaded);
    const auto realEntries = Entries(real);
    // This counts on Entries giving names in order, where prefs.json comes before
    // prefs.json.corrupt-1. The second entry appears only for the corrupt target.
    EXPECT_EQ(realEntries.front(), "prefs.json");
    ASSERT_LE(realEntries.size(), 2u) << testing::PrintToString(realEntries);
    if (realEntries.size() == 2u) {
        EXPECT_EQ(realEntries.back(), "prefs.json.corrupt-1") << "no temporary file left";
    }

    engine::FilePreferenceStore restarted(save, errors);
    EXPECT_EQ(restarted.GetInt("Level"), 5);
    const auto messages = Lines(errors.str());
    ASSERT_EQ(messages.size(), c.messages) << errors.str();
    if (c.messages) {
        EXPECT_NE(messages[0].find("(a link to " + (real / "prefs.json").string()), std::string::npos) << messages[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedSaveTest, testing::ValuesIn(LinkedSaves),
                         [](const testing::TestParamInfo<LinkedSave>& param) { return std::string(param.param.name); });

TEST_F(FilePreferenceStoreTest, CorruptFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    // A directory path so long that the file's name fits the system's limit
    // and the name of its copy does not: the rename fails, even for root.
    std::filesystem::path deep = dir.path();
    // Single names have a limit of their own, commonly 255 bytes, so the length is built up from
    // parts of 200 and a last one of at most that size.
    const std::string part(200, 'd');
    while (deep.string().size() + 1 + part.size() + std::string("/prefs.json").size() < PATH_MAX - 8) deep /= part;
    // The last part is sized so that the full file path has PATH_MAX - 8 characters. With a
    // PATH_MAX of 4096 that is 4088, which fits, while the 10 characters of ".corrupt-1" would
    // make 4098, which does not.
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
    store.Flush();
    // Flush has nowhere to write, as the unmoved file must not be replaced, so Saved stays false
    // although the value can still be read.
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
         // A regular file in the middle of a path makes the lookup fail differently from a missing
         // folder, hence the separate expected text.
         WriteText(root / "blocker", "");
         return root / "blocker" / "save";
     },
     "Not a directory"},
    {"TemporaryFileBlocked",
     [](const std::filesystem::path& root) {
         WriteText(root / "prefs.json", R"({"Score": 5})");
         // Occupies the exact name that the atomic write uses for its temporary file, so the write
         // fails before prefs.json is touched. The entry added next keeps the directory from being
         // removed as an empty one.
         std::filesystem::create_directory(engine::AtomicTempPath(root / "prefs.json"));
         WriteText(engine::AtomicTempPath(root / "prefs.json") / "x", "");
         return root;
     },
     "Is a directory"},
};

// Test names and failures show the case by its name.
void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }

class UnwritableTest : public FilePreferenceStoreTest, public testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableTest, FailureIsReportedOnceAndValuesStayInMemory) {
    const std::filesystem::path saveDir = GetParam().prepare(dir.path());
    // Two of the cases have no prefs.json. For them this holds whatever ReadText gives for a
    // missing file, and the final comparison shows that none was made.
    const std::string before = ReadText(saveDir / "prefs.json");
    engine::FilePreferenceStore store(saveDir, errors);
    store.SetInt("Score", 8);
    store.Flush();
    store.SetInt("Level", 2);
    store.Flush();
    store.SetInt("Score", 9);
    store.Flush();

    EXPECT_FALSE(store.Saved());
    EXPECT_EQ(store.GetInt("Score"), 9);
    EXPECT_EQ(store.GetInt("Level"), 2);
    const auto messages = Lines(errors.str());
    // Three flushes have failed by now, but only the first may report. The store is still open, so
    // its attempt on closing is not counted here.
    ASSERT_EQ(messages.size(), 1u) << errors.str();
    EXPECT_NE(messages[0].find("could not save"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(GetParam().problem), std::string::npos) << messages[0];
    // Whatever was on disk is untouched.
    EXPECT_EQ(ReadText(saveDir / "prefs.json"), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableTest, testing::ValuesIn(UnwritableCases),
                         [](const testing::TestParamInfo<Unwritable>& param) { return std::string(param.param.name); });

// What a failed write could not save is not lost while the run goes on: the
// next write takes it, and the store tries once more as it closes.
TEST_F(FilePreferenceStoreTest, AFailedWriteIsTriedAgainAtExit) {
    const std::filesystem::path blocker = engine::AtomicTempPath(File());
    {
        engine::FilePreferenceStore store(dir.path(), errors);
        // The obstacle appears only after the store has opened, so it affects the flush and not
        // the loading.
        std::filesystem::create_directory(blocker);
        WriteText(blocker / "x", "");
        store.SetInt("Score", 8);
        store.Flush();
        EXPECT_FALSE(store.Saved());
        // Cleared before the block ends, so the write made while closing is the first that can
        // succeed. It must carry the 8 without a new set, and the message count stays at the 1
        // from the failed flush.
        std::filesystem::remove_all(blocker);
    }
    EXPECT_EQ(nlohmann::json::parse(ReadText(File())), nlohmann::json({{"Score", 8}}));
    EXPECT_EQ(Lines(errors.str()).size(), 1u) << errors.str();
}

TEST_F(FilePreferenceStoreTest, KeyThatIsNotTextStaysInMemoryAndTheRestIsSaved) {
    // The byte 0xFF never occurs in UTF-8, so this key cannot be stored as JSON text.
    const std::string notUtf8 = "bad\xff";
    {
        engine::FilePreferenceStore store(dir.path(), errors);
        store.SetInt("Score", 4);
        store.SetInt(notUtf8, 5);
        // Keys are set on both sides of the bad one, so the test notices if that key ends the save
        // early or makes it fail as a whole.
        store.SetInt("Level", 6);
        EXPECT_EQ(store.GetInt(notUtf8), 5);
    }
    engine::FilePreferenceStore restarted(dir.path(), errors);
    EXPECT_EQ(restarted.GetInt("Score"), 4);
    EXPECT_EQ(restarted.GetInt("Level"), 6);
    EXPECT_FALSE(restarted.HasKey(notUtf8));
    // The bad key is left out of the file silently: neither closing the first store nor loading
    // the second adds a message.
    EXPECT_EQ(errors.str(), "");
}

}  // namespace
