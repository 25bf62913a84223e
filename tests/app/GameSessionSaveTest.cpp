// What a run leaves in prefs.json, watched at every set and at every frame's
// end: a kill at any moment must find the save of some frame's end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/autoplay/SceneView.h"
#include "engine/services/PreferenceStore.h"
#include "game/shared/SavedProgress.h"
#include "tests/support/ShippedGameRun.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int32_t>;

constexpr float Dt = 1.f / 60.f;

struct Set {
    std::string key;
    int32_t value;
    Values onDisk;  // prefs.json as the set was made
};

class GameSessionSave : public ::testing::Test {
protected:
    // The session goes first: its scene's way out still reaches the listener.
    ~GameSessionSave() override { run.session.reset(); }

    void Begin(const Values& prefs) {
        testing_support::RunSetup setup{.trace = false, .listener = [this](std::string_view line) {
                           const auto event = nlohmann::json::parse(line);
                           if (event["ev"] == "Prefs.Set") sets.push_back({event["args"][0], event["args"][1], OnDisk()});
                       }};
        for (const auto& [key, value] : prefs) setup.prefs.emplace_back(key, value);
        ASSERT_NO_FATAL_FAILURE(run.Start(setup));
        session = run.session.get();
        FrameEnded();
    }

    fs::path File() const { return run.dir / "save" / "prefs.json"; }

    Values OnDisk() const {
        std::ifstream in(File());
        if (!in) return {};
        return nlohmann::json::parse(in).get<Values>();
    }
    ino_t Inode() const {
        struct stat s {};
        return ::stat(File().c_str(), &s) == 0 ? s.st_ino : 0;
    }
    // The saved values as the game holds them now.
    Values InMemory() const {
        Values values;
        const auto& prefs = session->context().services().Get<engine::PreferenceStore>();
        for (const char* key : SavedProgress::Keys())
            if (prefs.HasKey(key)) values[key] = prefs.GetInt(key);
        return values;
    }

    // One frame: every set made in it found the disk as the last frame left
    // it, and at its end the disk holds what the game holds; a file replaced
    // in a frame without a set was written for nothing.
    void Frame() {
        const size_t before = sets.size();
        session->Frame(Dt);
        for (size_t i = before; i < sets.size(); ++i)
            EXPECT_EQ(sets[i].onDisk, frameEnd) << "at the set of " << sets[i].key << " in frame "
                                                << session->context().time().FrameCount();
        if (sets.size() == before) {
            EXPECT_EQ(Inode(), frameEndInode) << "a frame without a set wrote the file";
        }
        FrameEnded();
    }
    void FrameEnded() {
        frameEnd = OnDisk();
        frameEndInode = Inode();
        EXPECT_EQ(frameEnd, InMemory()) << "at the end of frame " << session->context().time().FrameCount();
    }
    // The sets of the frames since `from`, as key=value.
    std::vector<std::string> SetsSince(size_t from) const {
        std::vector<std::string> made;
        for (size_t i = from; i < sets.size(); ++i) made.push_back(sets[i].key + "=" + std::to_string(sets[i].value));
        return made;
    }

    std::optional<Game::Phase> Phase() { return SceneView(session->context()).Phase(); }
    void FramesUntil(Game::Phase phase, double limit) {
        while (Phase() != phase && session->RunTime() < limit) Frame();
        ASSERT_EQ(Phase(), phase) << "by " << limit << " s";
    }

    testing_support::ShippedGameRun run{"session-save"};
    GameSession* session = nullptr;
    std::vector<Set> sets;
    Values frameEnd;
    ino_t frameEndInode = 0;
};

TEST_F(GameSessionSave, APurchaseIsOneSaveOfTheCoinsAndTheUpgradeTogether) {
    ASSERT_NO_FATAL_FAILURE(Begin({{"Score", 150}}));
    EXPECT_EQ(OnDisk(), (Values{{"Score", 150}})) << "the start's values are saved before the first frame";
    ASSERT_NO_FATAL_FAILURE(FramesUntil(Game::Phase::UpgradeMenu, 5.0));
    const size_t before = sets.size();
    ASSERT_TRUE(session->TapObject("HealthUpgradeButton"));
    Frame();
    EXPECT_EQ(SetsSince(before), (std::vector<std::string>{"Score=50", "HealthLevel=1"}));
    EXPECT_EQ(OnDisk(), (Values{{"HealthLevel", 1}, {"Score", 50}}));
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(run.errors.str(), "");
}

// The routine that leaves a won level sets the level, and the scene it loads
// at the end of that frame takes the old one's coins on its way out.
TEST_F(GameSessionSave, AWinAndTheCoinsItBroughtAreOneSaveThroughTheSceneLoad) {
    ASSERT_NO_FATAL_FAILURE(Begin({}));
    ASSERT_NO_FATAL_FAILURE(FramesUntil(Game::Phase::UpgradeMenu, 5.0));
    while (session->RunTime() < 2.5) Frame();
    ASSERT_TRUE(session->TapObject("StartTap"));
    while (Phase() != Game::Phase::Won && session->RunTime() < 240.0) {
        if (Phase() == Game::Phase::PowerUpChoice) session->TapObject("PowerUpCardLeft");
        run.StrikeDownEveryEnemy();
        Frame();
    }
    ASSERT_EQ(Phase(), Game::Phase::Won);
    // The coins of the last kills are still on their way to the counter.
    for (int i = 0; i < 180; ++i) Frame();
    const int32_t coins = SceneView(session->context()).Coins();
    ASSERT_GT(coins, 0);
    EXPECT_EQ(OnDisk(), Values{}) << "coins reach the save when the level is left";

    while (!session->TapObject("NextLevelButton") && session->RunTime() < 300.0) Frame();
    const size_t before = sets.size();
    while (!OnDisk().contains("Level_For_Player") && session->RunTime() < 300.0) Frame();
    EXPECT_EQ(SetsSince(before), (std::vector<std::string>{"Level_For_Player=2", "Score=" + std::to_string(coins)}));
    EXPECT_EQ(OnDisk(), (Values{{"Level_For_Player", 2}, {"Score", coins}}));
    EXPECT_EQ(session->context().ActiveSceneIndex(), 2);
    EXPECT_EQ(run.errors.str(), "");
}

// Coins collected in a level are set only when its scene goes, at the end
// of the run; the summary gives them as saved.
TEST_F(GameSessionSave, TheEndOfTheRunSavesWhatTheLevelSetsOnItsWayOutAndTheSummarySaysSo) {
    ASSERT_NO_FATAL_FAILURE(Begin({{"Score", 5}}));
    ASSERT_NO_FATAL_FAILURE(FramesUntil(Game::Phase::UpgradeMenu, 5.0));
    while (session->RunTime() < 2.5) Frame();
    ASSERT_TRUE(session->TapObject("StartTap"));
    int32_t coins = 5;
    while (coins == 5 && session->RunTime() < 60.0) {
        if (Phase() == Game::Phase::PowerUpChoice) session->TapObject("PowerUpCardLeft");
        run.StrikeDownEveryEnemy();
        Frame();
        coins = SceneView(session->context()).Coins();
    }
    ASSERT_GT(coins, 5);
    EXPECT_EQ(OnDisk(), (Values{{"Score", 5}}));

    session->Finish();
    EXPECT_EQ(OnDisk(), (Values{{"Score", coins}}));
    const auto summary = nlohmann::json::parse(session->Summary());
    EXPECT_EQ(summary["coins"], coins);
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["scene"], 1);
    EXPECT_EQ(summary["outcome"], "playing");
    EXPECT_EQ(run.errors.str(), "");
}

}  // namespace
