/*
 * Levels with chosen wave sizes are built from JSON and played while the tests watch the progress
 * bar and the level markers next to it. LoadLevel joins the generated spawners with the progress
 * view's objects, and StartTap then starts the game and the waves without real input. One
 * parameterised test kills enemies as they come and notes where the bar rests. The others drive
 * the view directly or change the saved level before loading.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shared/GameStarter.h"
#include "game/ui/UIGameProgressView.h"
#include "tests/game/spawning/SpawningFixture.h"
#include "tests/support/TestData.h"

namespace {

// Binds the start tap, which the spawning fixture's factories leave out.
class TestStarterBinding : public engine::Component, public engine::di::Installer {
public:
    static void Describe(engine::data::TypeBuilder<TestStarterBinding>& t) {
        // The level's data points this field at the starter, and InstallBindings then hands that
        // same object to the container.
        t.Field("_gameStarter", &TestStarterBinding::_gameStarter);
    }
    void InstallBindings(engine::di::Container& container) override { container.Bind(_gameStarter.Get()); }

private:
    engine::Ref<GameStarter> _gameStarter;
};

// JSON text holding a list of objects, which LoadLevel appends to each level it builds.
const std::string ProgressObjects = testing_support::TestData("ProgressViewObjects");

class GameProgressTest : public testing_support::SpawningFixture {
protected:
    void SetUp() override {
        SpawningFixture::SetUp();
        // Registered before a test calls LoadLevel, so that level data can use the type by name.
        registry.Register<TestStarterBinding>("TestStarterBinding");
    }
    // Waves of the given sizes, one enemy every half second.
    void LoadLevel(const std::vector<int>& waves) {
        std::vector<testing_support::WaveSpawner> spawners;
        // Each size becomes one spawner: {5, 8, 4} yields three, with _maxEnemiesCount 5, 8 and 4.
        for (int n : waves) spawners.push_back({R"("_spawnDelay": 0.5, "_maxEnemiesCount": )" + std::to_string(n)});
        auto level = nlohmann::json::parse(testing_support::WavesLevel(spawners));
        for (auto& o : nlohmann::json::parse(ProgressObjects)) level["objects"].push_back(o);
        LoadScene(level.dump());
    }
    void StartTap() {
        // The event is raised by hand and the first wave enabled directly after it, so the start
        // does not depend on a tap reaching the screen.
        Get<GameStarter>().GameStarted.Raise();
        Waves().EnableWave();
    }
    engine::Slider& Bar() { return Get<engine::Slider>(); }
    std::string NextMarker() { return Find("NextMarker")->GetComponent<engine::Image>()->Sprite(); }
    std::string TextOf(const std::string& name) { return Find(name)->GetComponent<engine::Text>()->Content(); }
};

// The stops are running sums of the waves and the total is the last of them: 5, 5 + 8 = 13, 13 + 4
// = 17.
struct WavesCase {
    const char* name;
    std::vector<int> waves;
    int total;
    std::vector<float> stops;
};

class ProgressOfWaves : public GameProgressTest, public ::testing::WithParamInterface<WavesCase> {};

// The bar stops at each wave's running total; only the last stop lights the
// next level's marker.
TEST_P(ProgressOfWaves, TheBarStopsAtEachRunningTotalAndOnlyTheLastLightsTheMarker) {
    const WavesCase& c = GetParam();
    LoadLevel(c.waves);
    StartTap();
    // The range of the bar is the enemy count of all waves together, known before the first kill.
    EXPECT_EQ(Bar().MaxValue(), static_cast<float>(c.total));
    std::vector<float> stops;
    float last = Bar().Value();
    int still = 0;
    // An upper bound of 2400 ticks. The loop does not stop early, so an unexpected extra stop
    // would also be caught.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        context.Tick(Dt);
        // Enemies are removed in the same round of the loop in which they appear, so the waves
        // advance without a player.
        KillAll();
        const float value = Bar().Value();
        // Counts consecutive ticks without change; a movement of any size starts the count again.
        still = value == last ? still + 1 : 0;
        last = value;
        // A value held for a second, away from the last stop, is a stop.
        if (still == 60 && value != 0.f && (stops.empty() || stops.back() != value)) {
            stops.push_back(value);
            // The marker must be unlit at 5 and 13 and lit at 17, when as many stops have been
            // noted as are expected.
            EXPECT_EQ(NextMarker() == "Marker.Circle", stops.size() == c.stops.size()) << "at the stop " << value;
        }
    }
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(NextMarker(), "Marker.Circle");
}

// The case names become part of the test names, where GoogleTest permits no spaces or punctuation,
// hence FiveEightFour.
INSTANTIATE_TEST_SUITE_P(Waves, ProgressOfWaves,
                         ::testing::Values(WavesCase{"FiveEightFour", {5, 8, 4}, 17, {5.f, 13.f, 17.f}},
                                           WavesCase{"OneWave", {6}, 6, {6.f}}),
                         [](const ::testing::TestParamInfo<WavesCase>& p) { return std::string(p.param.name); });

TEST_F(GameProgressTest, AnEarlierWavesLongerMoveDoesNotHoldTheBarBelowItsEnd) {
    LoadLevel({5});
    auto& view = Get<UIGameProgressView>();
    view.Initialize(17, 1, 2);
    // The first move is long and heads for 5; one second later a short one heads for 17. The last
    // run reaches 13 s in total, past the end of the first move, so a first move still in effect
    // would have pulled the bar back to 5.
    view.MoveProgressSlider(10.f, 5.f);
    Run(1.f);
    view.MoveProgressSlider(1.f, 17.f);
    Run(12.f);
    EXPECT_EQ(Bar().Value(), 17.f);
    EXPECT_EQ(NextMarker(), "Marker.Circle");
}

// The saved level comes from a file a player can edit.
TEST_F(GameProgressTest, TheMarkersReadTheSavedLevelAndTheNextOne) {
    struct Case {
        int saved;
        const char* current;
        const char* next;
    };
    // Saved values below 1 are shown as level 1. At INT_MAX the next level cannot be one higher
    // without overflowing, so both markers show the same number.
    const Case cases[] = {{7, "7", "8"}, {1, "1", "2"}, {0, "1", "2"}, {-3, "1", "2"}, {INT_MAX, "2147483647", "2147483647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Stored before the level is loaded, so the value is in place whenever the view reads it.
        services.prefs->SetInt("Level_For_Player", c.saved);
        LoadLevel({5});
        StartTap();
        EXPECT_EQ(TextOf("Current"), c.current);
        EXPECT_EQ(TextOf("Next"), c.next);
    }
}

}  // namespace
