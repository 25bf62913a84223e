/*
 * Sends the rain event into a level with fixed points and listed enemies and matches the resulting
 * arrows to their targets one by one. LoadRain writes the scene, Listed puts enemies on the list
 * the rain refers to, and Arrows gathers what was spawned. The comparison goes by index, so the
 * order of targets matters as much as their number. A separate test expects the load itself to
 * fail when the arrow template is null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/LoadError.h"
#include "game/projectiles/RainArrow.h"
#include "game/shared/EventManager.h"
#include "game/spawning/EnemiesList.h"
#include "tests/game/projectiles/RainFixture.h"
#include "tests/support/CaseName.h"

namespace {

struct RainCase {
    std::string name;
    std::vector<glm::vec3> points;
    int enemies;
};

class ArrowsRainTest : public testing_support::RainFixture, public ::testing::WithParamInterface<RainCase> {
protected:
    // The bus, the live list and the rain with its fixed target points.
    void LoadRain(const std::vector<glm::vec3>& points, const std::string& prefab = R"({"template": "RainArrow"})") {
        std::string refs, children;
        // Each point yields a reference and a child object with the same id, in the same order.
        // The comma goes before every entry but the first, so an empty list leaves two valid empty
        // arrays.
        for (size_t i = 0; i < points.size(); ++i) {
            const std::string id = "point" + std::to_string(i);
            refs += (i ? ", " : "") + std::string(R"({"ref": ")") + id + R"("})";
            children += (i ? ", " : "") + std::string(R"({"id": ")") + id + R"(", "name": "Point", "position": [)" +
                        std::to_string(points[i].x) + "," + std::to_string(points[i].y) + "," +
                        std::to_string(points[i].z) + "]}";
        }
        LoadLevel(R"({"name": "EventManager", "components": [{"type": "EventManager"}]},
          {"id": "list", "name": "EnemiesList", "components": [{"type": "EnemiesList"}]},
          {"name": "Rain", "components": [{"type": "PowerUps.Action.ArrowsRain",
            "_projectilePrefab": )" + prefab + R"(, "_enemiesList": {"ref": "list"},
            "_fakeEnemies": [)" + refs + R"(]}], "children": [)" + children + "]}");
    }

    // Speed 0 keeps the enemy at the given place, which the test uses as the arrow's expected
    // target. The enemy is put on the list explicitly, in call order.
    Enemy& Listed(const std::string& name, glm::vec3 at) {
        Enemy& enemy = Spawn({.name = name, .speed = 0.f}, at);
        Find("EnemiesList")->GetComponent<EnemiesList>()->AddEnemy(&enemy);
        return enemy;
    }

    // Keeps the order of the scene's objects, which the parameterized test relies on to pair arrow
    // i with target i.
    std::vector<RainArrow*> Arrows() {
        std::vector<RainArrow*> arrows;
        for (const auto& o : context.ActiveScene().Objects())
            if (auto* arrow = o->GetComponent<RainArrow>()) arrows.push_back(arrow);
        return arrows;
    }
};

// Fixed points first, in list order, then the live enemies in list order;
// each arrow 10 above its target, aimed at it, launched.
TEST_P(ArrowsRainTest, OneArrowPerFixedPointThenOnePerLiveEnemy) {
    const RainCase& c = GetParam();
    LoadRain(c.points);
    std::vector<glm::vec3> targets = c.points;
    // Enemies stand 3 apart along x at z = 9: with three of them, x is -4, -1 and 2.
    for (int i = 0; i < c.enemies; ++i) {
        const glm::vec3 at{-4.f + 3.f * static_cast<float>(i), 0.f, 9.f};
        Listed("Enemy" + std::to_string(i), at);
        targets.push_back(at);
    }
    // A dead enemy has left the list and gets nothing.
    Of<EnemyHealth>(Listed("Dead", {6, 0, 12})).TakeDamage(5, DamageType::Magic);

    EventManager::TriggerEvent(CustomEventType::ArrowsRain);
    // No frame is run between the event and this lookup, so the arrows must be spawned while the
    // event is being delivered.
    const std::vector<RainArrow*> arrows = Arrows();
    // An assertion that ends the test, because the loop below uses the arrow's index to read
    // targets.
    ASSERT_EQ(arrows.size(), targets.size());
    for (size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrows[i]->gameObject().Name(), "RainArrow");
        EXPECT_FALSE(arrows[i]->InWeapon());
        EXPECT_NEAR(glm::distance(arrows[i]->transform().Position(), targets[i] + glm::vec3(0, 10, 0)), 0.f, 1e-5f);
        // A forward y of -1 on a unit direction means the arrow points straight down at its
        // target.
        EXPECT_NEAR(arrows[i]->transform().Forward().y, -1.f, 1e-5f);
    }

    // One volley: an enemy that joins afterwards gets none.
    Listed("Latecomer", {0, 0, 14});
    Frames(3);
    EXPECT_EQ(Arrows().size(), targets.size());
}

// The row names become part of the test names, where googletest accepts only letters, digits and
// underscores, and each name once.
INSTANTIATE_TEST_SUITE_P(Targets, ArrowsRainTest,
                         ::testing::Values(RainCase{"Nothing", {}, 0},
                                           RainCase{"FixedPointsOnly", {{0, 0, 6}, {5, 0, 10}}, 0},
                                           RainCase{"EnemiesOnly", {}, 3},
                                           RainCase{"Both", {{0, 0, 6}, {5, 0, 10}, {-5, 0, 10}}, 2}),
                         testing_support::CaseName<RainCase>);

TEST_F(ArrowsRainTest, TheLoaderRefusesARainWithoutItsArrowTemplate) {
    try {
        // The text "null" takes the place of the whole template reference, so the field is present
        // but empty.
        LoadRain({{0, 0, 6}}, "null");
        FAIL() << "the level loaded";
    } catch (const engine::data::LoadError& e) {
        const std::string message = e.what();
        // The rain is the third object LoadRain writes, so index 4 counts two objects placed ahead
        // of them in the level. Adding or moving an object before the rain changes this path.
        EXPECT_NE(message.find("scenes/Level.json: /objects/4/components/0/_projectilePrefab"), std::string::npos)
            << message;
        EXPECT_NE(message.find("expected a rain arrow template"), std::string::npos) << message;
    }
}

}  // namespace
