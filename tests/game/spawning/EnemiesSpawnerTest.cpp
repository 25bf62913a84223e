/*
 * Loads small levels of waves, runs them frame by frame and checks which enemies a spawner makes,
 * when and where, and which levels are refused at load. Spawners are loaded switched off, so a
 * test loads a level, calls EnableWave, runs some frames and then picks events by name out of the
 * trace text that the fixture collects. The last test puts the GameInstaller in place of the test
 * factories, because only its copies carry numbered names.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/spawning/SpawningFixture.h"

namespace {

using testing_support::WaveSpawner;

class EnemiesSpawnerTest : public testing_support::SpawningFixture {
protected:
    // The kinds of the spawned enemies, one letter each: D Default, S WithShield,
    // A Armored, L ArmoredLarge, N Dino, F Fat.
    std::string Kinds() const {
        static const std::map<std::string, char> letters{{"Default", 'D'}, {"WithShield", 'S'}, {"Armored", 'A'},
                                                         {"ArmoredLarge", 'L'}, {"Dino", 'N'}, {"Fat", 'F'}};
        std::string out;
        // Needs names that are the bare kind, as the test factories give them; at() throws on
        // another one, such as Default#1.
        for (const auto& e : Only("EnemiesSpawner.EnemySpawned")) out += letters.at(e.args.at(0).get<std::string>());
        return out;
    }
};

// counts holds JSON members without a leading comma. The n-th letter of kinds stands for the n-th
// enemy.
struct KindCase {
    const char* name;
    std::string counts;
    int enemies;
    const char* kinds;
};

class EnemyKinds : public EnemiesSpawnerTest, public ::testing::WithParamInterface<KindCase> {};

// A kind's field is compared with the number of enemies already made: the kind is due when that
// number is a multiple of the field above zero, and a field of 0 switches it off. With shields
// every 4, enemy 5 is the first S, as four came before it. Where several kinds are due, one order
// decides: in Shield6Armored2 enemy 7 has six before it, a multiple of both 6 and 2, and is S.
TEST_P(EnemyKinds, FollowTheCountingRule) {
    const auto& c = GetParam();
    const std::string counts = c.counts.empty() ? "" : ", " + c.counts;
    LoadWaves({{R"("_spawnDelay": 0, "_maxEnemiesCount": )" + std::to_string(c.enemies) + counts}});
    Waves().EnableWave();
    // With no delay each enemy gets one frame, and two are left over in which an enemy too many
    // would show.
    Run(static_cast<float>(c.enemies + 2) * Dt);
    EXPECT_EQ(Kinds(), c.kinds);
}

// In the last case enemy 7 follows six others, a multiple of 3 and 2, and is Fat; enemy 11 follows
// ten, a multiple of 2 and 5, and is ArmoredLarge.
INSTANTIATE_TEST_SUITE_P(
    Spawner, EnemyKinds,
    ::testing::Values(
        // Every multiple of 12 is one of 4: the defaults only ever add shields.
        KindCase{"Defaults", "", 13, "DDDDSDDDSDDDS"},
        KindCase{"Shield3Armored5", R"("_spawnsBeforeEnemyWithShield": 3, "_spawnsBeforeEnemyArmored": 5)", 10,
                 "DDDSDASDDS"},
        KindCase{"Shield6Armored2", R"("_spawnsBeforeEnemyWithShield": 6, "_spawnsBeforeEnemyArmored": 2)", 9,
                 "DDADADSDA"},
        KindCase{"NoShields", R"("_spawnsBeforeEnemyWithShield": 0)", 25, "DDDDDDDDDDDDADDDDDDDDDDDA"},
        // Fat is tested before ArmoredLarge, ArmoredLarge before Dino.
        KindCase{"FatBeforeLargeBeforeDino",
                 R"("_spawnsBeforeEnemyWithShield": 0, "_spawnsBeforeEnemyArmored": 0, "_spawnsBeforeEnemyFat": 3,
                    "_spawnsBeforeEnemyArmoredLarge": 2, "_spawnsBeforeEnemyDino": 5)",
                 11, "DDLFLNFDLFL"}),
    [](const ::testing::TestParamInfo<KindCase>& p) { return std::string(p.param.name); });

TEST_F(EnemiesSpawnerTest, SpawnsAtOnceThenEveryDelayAndEndsOnTheFrameAfterTheLast) {
    LoadWaves({{R"("_spawnDelay": 2, "_maxEnemiesCount": 3)"}});
    Run(1.f);
    EXPECT_TRUE(Events().empty()) << "a spawner waits for its wave";
    Waves().EnableWave();
    // At 60 frames a second the enemies come at about frames 61, 181 and 301, so running on to
    // frame 420 takes in the end as well.
    Run(6.f);
    const auto spawned = Only("EnemiesSpawner.EnemySpawned");
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[0].frame, 61) << "the first enemy comes on the spawner's first frame";
    // Each next one on the first frame that starts with the countdown at 0 or below: 2 s later, or one frame
    // more where the frame times summed as floats fall just short of 2.
    for (size_t i = 1; i < 3; ++i) {
        const long frames = spawned[i].frame - spawned[i - 1].frame;
        EXPECT_TRUE(frames == 120 || frames == 121) << frames;
    }
    const auto ended = Only("EnemiesSpawner.EndSpawn");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].frame, spawned[2].frame + 1);
    EXPECT_FALSE(Spawner(0).Enabled()) << "the spawner switches itself off";
}

TEST_F(EnemiesSpawnerTest, APausedGameMakesNoEnemies) {
    LoadWaves({{R"("_spawnDelay": 2, "_maxEnemiesCount": 3)"}});
    Waves().EnableWave();
    // One of the two seconds runs down before the pause, and the ten seconds at time scale 0 must
    // not count. The 0.9 s after it makes 1.9 s in all, still too early; 0.2 s more makes 2.1 s.
    Run(1.f);
    context.time().SetTimeScale(0.f);
    Run(10.f);
    EXPECT_EQ(Only("EnemiesSpawner.EnemySpawned").size(), 1u);
    context.time().SetTimeScale(1.f);
    Run(0.9f);
    EXPECT_EQ(Only("EnemiesSpawner.EnemySpawned").size(), 1u);
    Run(0.2f);
    EXPECT_EQ(Only("EnemiesSpawner.EnemySpawned").size(), 2u) << "the countdown goes on where it stood";
}

TEST_F(EnemiesSpawnerTest, EnemiesAppearActiveAtOneOfTheSpawnPoints) {
    struct Case {
        std::vector<std::array<float, 3>> points;
    };
    const Case cases[] = {{{{2.f, 0.f, -4.f}}}, {{{2.f, 0.f, -4.f}, {-6.f, 0.f, 0.f}, {0.f, 1.f, 5.f}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points.size());
        LoadWaves({{R"("_spawnDelay": 0, "_maxEnemiesCount": 30)", c.points}});
        struct Seen {
            std::vector<glm::vec3> at;
            bool allActive = true;
            // Looks at the enemy inside the event, the moment a subscriber first gets it, and not
            // after the run.
            void On(Enemy* e) {
                at.push_back(e->transform().Position());
                allActive = allActive && e->gameObject().ActiveInHierarchy();
            }
        } seen;
        // Comes after the load, which makes the spawner, and before EnableWave, as the first enemy
        // appears on the very next frame.
        Spawner(0).EnemySpawned.Subscribe(&seen, &Seen::On);
        Waves().EnableWave();
        Run(32 * Dt);
        ASSERT_EQ(seen.at.size(), 30u);
        EXPECT_TRUE(seen.allActive);
        std::vector<int> used(c.points.size(), 0);
        for (const auto& p : seen.at) {
            bool found = false;
            for (size_t i = 0; i < c.points.size(); ++i) {
                // The spawner stands at (1, 0, 0).
                const glm::vec3 world = glm::vec3(c.points[i][0] + 1.f, c.points[i][1], c.points[i][2]);
                // The point (-6, 0, 0), for one, stands at (-5, 0, 0) in the world. The tolerance
                // allows for float rounding.
                if (glm::length(p - world) < 1e-5f) {
                    found = true;
                    ++used[i];
                }
            }
            EXPECT_TRUE(found) << p.x << ", " << p.y << ", " << p.z;
        }
        // If the draw is even, 30 enemies miss a given one of three points with a chance of
        // (2/3)^30, about 5 in a million.
        for (int n : used) EXPECT_GT(n, 0) << "every point is drawn";
    }
}

// fields and points describe the spawner to be refused. field is the last step of the error's
// path, and message need only be a part of its text.
struct RefusalCase {
    const char* name;
    std::string fields;
    std::vector<std::array<float, 3>> points;
    const char* field;
    const char* message;
};

// GoogleTest finds this by overload and prints the case's name; without it a failure would show
// the struct as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SpawnerRefusals : public EnemiesSpawnerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SpawnerRefusals, NameTheFileAndTheField) {
    const auto& c = GetParam();
    try {
        // The first wave is valid, so the error has to single out the second: object 2 holds the
        // waves, and its child 1 is Wave1.
        LoadWaves({{R"("_maxEnemiesCount": 2)"}, {c.fields, c.points}});
        FAIL() << "loaded";
    } catch (const engine::data::LoadError& e) {
        EXPECT_EQ(e.File(), (dir / "scenes" / "Level.json").string());
        EXPECT_EQ(e.Path(), std::string("/objects/2/children/1/components/0/") + c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(context.ActiveScene().Objects().empty());
}

// The accepted range is 1 to 10000, and a count left out is refused as well, not replaced by a
// default. In NullSpawnPoint the list is given outright; the other cases leave it out and have
// only child objects as points.
INSTANTIATE_TEST_SUITE_P(
    Spawner, SpawnerRefusals,
    ::testing::Values(RefusalCase{"NoEnemies", R"("_maxEnemiesCount": 0)", {{0, 0, 0}}, "_maxEnemiesCount",
                                  "at least 1, found 0"},
                      RefusalCase{"NegativeEnemies", R"("_maxEnemiesCount": -3)", {{0, 0, 0}}, "_maxEnemiesCount",
                                  "at least 1, found -3"},
                      RefusalCase{"CountLeftOut", "", {{0, 0, 0}}, "_maxEnemiesCount", "states how many"},
                      RefusalCase{"TooManyEnemies", R"("_maxEnemiesCount": 10001)", {{0, 0, 0}}, "_maxEnemiesCount",
                                  "at most 10000 enemies in a wave, found 10001"},
                      RefusalCase{"LargestCount", R"("_maxEnemiesCount": 2147483647)", {{0, 0, 0}}, "_maxEnemiesCount",
                                  "at most 10000 enemies in a wave, found 2147483647"},
                      RefusalCase{"NoSpawnPoints", R"("_maxEnemiesCount": 2)", {}, "_spawnPoints",
                                  "at least one SpawnPoint"},
                      RefusalCase{"NullSpawnPoint", R"("_maxEnemiesCount": 2, "_spawnPoints": [null])", {},
                                  "_spawnPoints", "found null"}),
    [](const ::testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.name); });

// Copies made by the level's own factories, from templates.
class EnemyCopyNames : public testing_support::SpawningFixture {
protected:
    // The base goes first, as it prepares the folder and the trace. The templates are all named
    // Body, so a kind in a copy's name can't have come from its template.
    void SetUp() override {
        SpawningFixture::SetUp();
        testing_support::WriteEnemyAssets(dir);
        for (const auto& [type, name] : EnumEntries(EnemyType{}))
            Write(std::string("prefabs/Enemy") + name + ".json", testing_support::EnemyPrefab({.name = "Body"}));
    }
};

TEST_F(EnemyCopyNames, AreKindAndSerialCountedAcrossKindsFromOneInEachLevel) {
    // Enemies 3 and 5 follow two and four others and get shields; enemy 6 follows five and is Fat.
    // The serial runs on through all of them.
    std::string level = testing_support::WavesLevel({{R"("_spawnDelay": 0, "_maxEnemiesCount": 6, "_spawnsBeforeEnemyWithShield": 2,
                                                         "_spawnsBeforeEnemyFat": 5)"}});
    std::string templates = R"(, "_coinPrefab": {"template": "InstallerCoin"})";
    for (const auto& [type, name] : EnumEntries(EnemyType{}))
        templates += std::string(R"(, "_enemy)") + name + R"(Prefab": {"template": "Enemy)" + name + R"("})";
    // Swaps the factories for the installer by exact text. If WavesLevel writes that component
    // differently, find gives npos and replace throws std::out_of_range.
    level.replace(level.find(R"({"type": "TestEnemyFactories", "_player": {"ref": "player"}})"),
                  std::string(R"({"type": "TestEnemyFactories", "_player": {"ref": "player"}})").size(),
                  R"({"type": "GameInstaller", "_player": {"ref": "player"}, "_playerHealth": {"ref": "player"})" + templates + "}");
    const std::vector<std::string> expected{"Default#1", "Default#2", "WithShield#3", "Default#4", "WithShield#5", "Fat#6"};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The trace goes on across loads, so without this the second run would also count the
        // events of the first.
        traceOut.str("");
        LoadScene(level);
        Get<EnemiesWawes>().EnableWave();
        Run(8 * Dt);
        std::vector<std::string> spawned;
        for (const auto& e : Get<EnemiesList>().GetEnemies()) spawned.push_back(e->gameObject().Name());
        EXPECT_EQ(spawned, expected);
        // The last in the list is the newest, Fat#6. Its removal is traced within the call, as no
        // frame runs before the trace is read.
        Get<EnemiesList>().GetEnemies().back()->Suicide();

        std::vector<std::string> traced;
        for (const auto& e : Events({"EnemiesSpawner.EnemySpawned", "EnemiesList.RemoveEnemyFromList"}))
            traced.push_back(e.ev + " " + e.args.at(0).get<std::string>());
        // Six spawns and one removal.
        ASSERT_EQ(traced.size(), 7u);
        EXPECT_EQ(traced[2], "EnemiesSpawner.EnemySpawned WithShield#3");
        EXPECT_EQ(traced[6], "EnemiesList.RemoveEnemyFromList Fat#6") << "the death's transform prints as its enemy";
    }
}

}  // namespace
