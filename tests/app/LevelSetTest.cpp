/*
 * Checks the shipped build list and its levels, first as loaded data and then in play.
 * ShippedScenes reads the list and Levels turns it into test parameters, so a level added to the
 * list is tested without a change here. LoadedScene loads a scene without running frames, for
 * checks on what it contains and how levels compare. LevelRun plays a level frame by frame,
 * striking down enemies in place of a player; its outcome is read before Finish ends the run and
 * hands over the trace.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/data/DataLoader.h"
#include "engine/data/EngineTypes.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameTypes.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/flow/Game.h"
#include "game/flow/GameInstaller.h"
#include "game/flow/Preloader.h"
#include "game/flow/SceneLoader.h"
#include "game/powerups/action/ArrowsRain.h"
#include "game/shared/EventManager.h"
#include "game/shared/GameStarter.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesSpawner.h"
#include "game/spawning/EnemiesWawes.h"
#include "game/spawning/SpawnPoint.h"
#include "game/ui/UIScreenSwitcher.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/ShippedGameRun.h"

namespace {

namespace fs = std::filesystem;

// The scene files of the shipped build list, in build order.
std::vector<std::string> ShippedScenes() {
    // A missing or malformed file makes parse throw. Levels calls this while the parameterized
    // tests are being registered, so that would happen before a test body runs.
    std::ifstream in(fs::path(VOLLEY_SHIPPED_DATA_DIR) / "scenes" / "build.json");
    return nlohmann::json::parse(in)["scenes"].get<std::vector<std::string>>();
}

// The index is the scene's place in the build list, which is what loading asks for.
struct Scene {
    int index;
    std::string file;
};
// GoogleTest finds this by argument lookup and prints the file name in failure messages instead of
// the raw bytes.
void PrintTo(const Scene& s, std::ostream* os) { *os << s.file; }

std::vector<Scene> Levels() {
    std::vector<Scene> levels;
    const auto files = ShippedScenes();
    // Counting starts at 1 to leave out the preloader, and the index stays the one in the full
    // list: the file after the preloader becomes level 1, not 0.
    for (size_t i = 1; i < files.size(); ++i) levels.push_back({static_cast<int>(i), files[i]});
    return levels;
}

// Cuts the name at the first dot, so "Level1.json" gives "Level1". GoogleTest wants these names
// unique and free of dots.
std::string SceneName(const ::testing::TestParamInfo<Scene>& p) { return p.param.file.substr(0, p.param.file.find('.')); }

// Counts objects that carry a T, not components: an object with two of them adds one.
template <class T>
int CountOf(engine::Context& context) {
    int n = 0;
    for (const auto& o : context.ActiveScene().Objects())
        if (o->GetComponent<T>()) ++n;
    return n;
}

// A scene of the shipped build list, loaded as the game loads it, after the
// start-up check of every scene.
struct LoadedScene {
    // Declared before the services because they are built on it; members are made in this order
    // and destroyed in reverse.
    engine::Context context;
    testing_support::GameServices services{context};
    engine::data::TypeRegistry registry;

    void Load(int index) {
        // Engine and game types are both registered before the loader starts checking the scene
        // files against the registry.
        engine::data::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        auto& loader = context.services().Emplace<engine::data::DataLoader>(VOLLEY_SHIPPED_DATA_DIR, registry);
        loader.LoadBuildList(context);
        loader.ValidateAll();
        // The index is looked up in the build list, so the list has to be loaded first.
        context.LoadSceneNow(index);
    }
};

TEST(ShippedBuildList, OpensWithThePreloaderAndHoldsEightLevelsOrMore) {
    const auto files = ShippedScenes();
    // Nine files are the preloader and eight levels. The check also guards files[0] below.
    ASSERT_GE(files.size(), 9u);
    EXPECT_EQ(files[0], "Preloader.json");
    // A set drops duplicates, so the sizes agree only when all names differ.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size()) << "no scene is listed twice";
}

// Inheriting LoadedScene gives each test its own context, services and registry.
class ShippedLevelTest : public ::testing::TestWithParam<Scene>, public LoadedScene {};

// The one-per-level components, the waves, the walls and the rain targets.
TEST_P(ShippedLevelTest, LoadsWithWhatEveryLevelNeeds) {
    ASSERT_NO_THROW(Load(GetParam().index));
    EXPECT_EQ(CountOf<EventManager>(context), 1);
    EXPECT_EQ(CountOf<GameInstaller>(context), 1);
    EXPECT_EQ(CountOf<Game>(context), 1);
    EXPECT_EQ(CountOf<GameStarter>(context), 1);
    EXPECT_EQ(CountOf<SceneLoader>(context), 1);
    EXPECT_EQ(CountOf<UIScreenSwitcher>(context), 1);
    EXPECT_EQ(CountOf<Preloader>(context), 0);

    const auto* area = context.FindFirstActive<engine::NavigationArea>();
    ASSERT_NE(area, nullptr);
    const auto* waves = context.FindFirstActive<EnemiesWawes>();
    ASSERT_NE(waves, nullptr);
    ASSERT_FALSE(waves->GetEnemiesSpawners().empty());
    // Holds distinct points over all the waves, so one reached through two spawners counts once.
    std::set<const SpawnPoint*> points;
    for (const auto& spawner : waves->GetEnemiesSpawners()) {
        ASSERT_NE(spawner.Get(), nullptr);
        EXPECT_FALSE(spawner->Enabled()) << spawner->gameObject().Name() << " starts switched off";
        std::vector<SpawnPoint*> own;
        spawner->gameObject().GetComponentsInChildren(own);
        for (const SpawnPoint* point : own) {
            const glm::vec3 p = point->GetPosition();
            EXPECT_TRUE(area->Area().Contains({p.x, p.z})) << point->gameObject().Name() << " stands off the floor";
            // Height is left out and the distance is taken from the world origin. A point at x 3,
            // z 2 is about 3.6 away and fails; x 3, z 3 is about 4.2 and passes.
            EXPECT_GT(glm::length(glm::vec2(p.x, p.z)), 4.f) << point->gameObject().Name() << " is on top of the ballista";
            points.insert(point);
        }
    }
    EXPECT_GE(points.size(), 5u) << "enemies come from several sides";

    int walls = 0;
    for (const auto& o : context.ActiveScene().Objects()) {
        // rfind with position 0 can match only at the start, so this keeps box colliders whose
        // names begin with "Wall".
        if (!o->GetComponent<engine::BoxCollider>() || o->Name().rfind("Wall", 0) != 0) continue;
        ++walls;
        EXPECT_EQ(o->Layer(), 8) << o->Name() << " is on the wall layer, where arrows stop";
    }
    EXPECT_GE(walls, 4);

    // The rain's fixed targets are its children, on the floor.
    const auto* rain = context.FindFirstActive<PowerUps::Action::ArrowsRain>();
    ASSERT_NE(rain, nullptr);
    const auto& targets = rain->transform().Children();
    // Without this, a rain with no targets would pass the loop below unchecked.
    EXPECT_FALSE(targets.empty());
    for (const auto* target : targets) {
        const glm::vec3 p = target->Position();
        EXPECT_TRUE(area->Area().Contains({p.x, p.z})) << target->gameObject().Name() << " is a rain target off the floor";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, ::testing::ValuesIn(Levels()), SceneName);

// A fresh run of one level, driven frame by frame.
struct LevelRun : testing_support::ShippedGameRun {
    // The tag becomes part of the run's name. The run is started here, so a LevelRun is ready for
    // frames once it is built.
    LevelRun(const Scene& scene, const std::string& tag) : ShippedGameRun("levelset-" + tag) {
        Start({.scene = scene.index});
    }
    // Waits out the intro and starts play.
    void StartPlay(float dt) {
        // The start tap does not count while the intro is still playing, so the wait comes first.
        RunUntil(2.5, dt);
        Tap("StartTap");
    }
};

// A few seconds of each level, every enemy struck down as it comes: its
// first wave starts and nothing goes wrong.
class LevelStartTest : public ::testing::TestWithParam<Scene> {};

TEST_P(LevelStartTest, FirstWaveComesWithoutErrors) {
    constexpr float Dt = 1.f / 60.f;
    // SceneName expects GoogleTest's parameter record, so one is built by hand; its index of 0 is
    // not used.
    LevelRun run(GetParam(), SceneName({GetParam(), 0}));
    ASSERT_NO_FATAL_FAILURE(run.StartPlay(Dt));
    // The clock includes the 2.5 s intro, which leaves 10 s of play.
    while (run.Now() < 12.5) {
        // A chest's offer holds the outcome at "powerups" until a card is taken, so the left one
        // is tapped to let the level go on.
        if (run.Outcome() == "powerups") run.session->TapObject("PowerUpCardLeft");
        run.StrikeDownEveryEnemy();
        run.Frame(Dt);
    }
    EXPECT_EQ(run.Outcome(), "playing");
    int spawned = 0;
    for (const auto& line : run.Finish()) spawned += line["ev"] == "EnemiesSpawner.EnemySpawned" ? 1 : 0;
    EXPECT_GE(spawned, 3) << "a wave starts with the first tap and spawns every few seconds";
    // Read after Finish, so errors raised while the run ends count too.
    EXPECT_EQ(run.errors.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelStartTest, ::testing::ValuesIn(Levels()), SceneName);

// Every level, every enemy struck down as it appears: all its waves come
// and it is won; across the set every kind of enemy is met.
TEST(LevelSet, EveryLevelPlaysThroughAndTheSetBringsInEveryKind) {
    // A coarse step keeps whole levels quick: the 900 s limit is at most 18000 frames, against
    // 54000 at 60 a second.
    constexpr float Dt = 1.f / 20.f;
    std::set<std::string> kinds;
    for (const Scene& scene : Levels()) {
        SCOPED_TRACE(scene.file);
        LevelRun run(scene, "all");
        ASSERT_NO_FATAL_FAILURE(run.StartPlay(Dt));
        const auto* waves = run.Context().FindFirstActive<EnemiesWawes>();
        ASSERT_NE(waves, nullptr);
        // The planned totals are taken before play, to be compared with what the trace shows
        // afterwards.
        const int total = waves->GetAllEnemiesCount();
        const size_t count = waves->GetEnemiesSpawners().size();
        // The time limit turns a level that never gets decided into a failed check below instead
        // of an endless loop.
        while (run.Now() < 900 && run.Outcome() != "won" && run.Outcome() != "lost") {
            if (run.Outcome() == "powerups") run.session->TapObject("PowerUpCardLeft");
            run.StrikeDownEveryEnemy();
            run.Frame(Dt);
        }
        ASSERT_EQ(run.Outcome(), "won");
        int spawned = 0;
        size_t waveChanges = 0;
        for (const auto& line : run.Finish()) {
            if (line["ev"] == "EnemiesSpawner.EnemySpawned") {
                ++spawned;
                const std::string name = line["args"][0];
                // The kind is the part before '#', so "Fat#3" gives "Fat"; a name without '#' is
                // kept whole.
                kinds.insert(name.substr(0, name.find('#')));
            }
            if (line["ev"] == "EnemiesWawes.WaveChanged") ++waveChanges;
        }
        EXPECT_EQ(spawned, total);
        EXPECT_GE(count, 2u);
        // The first wave starts without a change event, so three waves give two. The check above
        // keeps this unsigned subtraction from wrapping below zero.
        EXPECT_EQ(waveChanges, count - 1);
        EXPECT_EQ(run.errors.str(), "");
    }
    // Equality works both ways: a kind that no level brings in fails, and so does a new kind not
    // listed here.
    EXPECT_EQ(kinds, (std::set<std::string>{"Default", "WithShield", "Armored", "ArmoredLarge", "Dino", "Fat"}));
}

// Later levels hold more enemies in more waves, coming faster.
TEST(LevelSet, DifficultyRisesFromLevelToLevel) {
    // Plain numbers copied out of a level, so they outlive the scene they were read from.
    struct Shape {
        size_t waves;
        int enemies;
        float shortestDelay;
    };
    std::vector<Shape> shapes;
    for (const Scene& scene : Levels()) {
        LoadedScene loaded;
        loaded.Load(scene.index);
        const auto* waves = loaded.context.FindFirstActive<EnemiesWawes>();
        ASSERT_NE(waves, nullptr) << scene.file;
        // The delay starts at a huge value so that the first spawner's delay replaces it in the
        // search for the smallest.
        Shape shape{waves->GetEnemiesSpawners().size(), waves->GetAllEnemiesCount(), 1e9f};
        for (const auto& spawner : waves->GetEnemiesSpawners()) shape.shortestDelay = std::min(shape.shortestDelay, spawner->SpawnDelay());
        shapes.push_back(shape);
    }
    // Each level is compared with the one before it. Index 1 is level 2, hence the i + 1 in the
    // trace text.
    for (size_t i = 1; i < shapes.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GE(shapes[i].waves, shapes[i - 1].waves);
        // The enemy count has to grow strictly, while the wave count and the shortest delay may
        // stay the same between neighbours.
        EXPECT_GT(shapes[i].enemies, shapes[i - 1].enemies);
        EXPECT_LE(shapes[i].shortestDelay, shapes[i - 1].shortestDelay);
    }
}

}  // namespace
