/*
 * A whole level is loaded from edited JSON, and the tests check how its objects are wired
 * together: what is injected and when, which factories the container finds, and which templates
 * the installer demands. CompositionTest adds an inactive probe object and two distinct enemy
 * templates before it loads the scene. The probe notes whether its dependencies arrived before its
 * creation step. InstallerTemplatesTest starts without a scene and loads one broken level after
 * another, expecting an error that points at the missing field.
 */
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFat.h"
#include "game/flow/Game.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/rewards/UICoin.h"
#include "game/spawning/EnemyType.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/flow/LevelFixture.h"

namespace {

// A probe that records whether its dependencies came before its creation step.
class Probe : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Probe>& t) {
        // The two names belong to the constructor's parameters in the same order, starter first
        // and player second.
        t.Constructor(&Probe::Constructor, {{"gameStarter"}, {"player"}});
    }
    void Constructor(GameStarter* starter, Player* player) {
        _starter = starter;
        _player = player;
        // Created() is read during injection, so the flag is true only if the creation step has
        // not happened yet.
        _beforeCreate = !Created();
    }
    engine::Ref<GameStarter> _starter;
    engine::Ref<Player> _player;
    // Both flags start as false, so a step that never runs fails the test instead of passing
    // unnoticed.
    bool _beforeCreate = false;
    bool _hadPlayerAtCreate = false;

protected:
    // Notes whether the player had already been injected when the creation step ran.
    void OnCreate() override { _hadPlayerAtCreate = static_cast<bool>(_player); }
};

class CompositionTest : public testing_support::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The probe type, the assets and both prefabs have to be in place before LoadScene, since
        // the level's data refers to them by name.
        registry.Register<Probe>("Probe");
        testing_support::WriteEnemyAssets(dir);
        Write("prefabs/EnemyDefault.json", testing_support::EnemyPrefab({.name = "DefaultEnemy"}));
        Write("prefabs/EnemyFat.json", testing_support::EnemyPrefab({.name = "FatEnemy", .kind = "EnemyFat"}));
        // An own copy of the shared level text, edited here without touching the constant that
        // other tests load.
        std::string level = testing_support::SmallLevel;
        // A probe that starts inactive, and the two enemy templates.
        level.replace(level.find("{\"name\": \"EventManager\""), 0,
                      R"({"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}, )");
        // Each enemy field gets its own template. For Fat, the value of _enemyFatPrefab changes
        // from InstallerEnemy to EnemyFat, so a copy reveals which field it came from.
        for (const std::string kind : {"Default", "Fat"}) {
            const std::string field = "\"_enemy" + kind + "Prefab\": {\"template\": \"InstallerEnemy\"}";
            level.replace(level.find(field), field.size(),
                          "\"_enemy" + kind + "Prefab\": {\"template\": \"Enemy" + kind + "\"}");
        }
        LoadScene(level);
    }
};

TEST_F(CompositionTest, ConstructorComesBeforeTheCreationStepEvenForInactiveObjects) {
    auto& probe = *Find("Hidden")->GetComponent<Probe>();
    // Compared by address: the probe must hold the level's own objects, not others of the same
    // type.
    EXPECT_EQ(probe._starter.Get(), &Get<GameStarter>());
    EXPECT_EQ(probe._player.Get(), &Get<Player>());
    EXPECT_TRUE(probe._beforeCreate);
    // The object was loaded inactive; switching it on makes sure its creation step has run before
    // the flag is read.
    Find("Hidden")->SetActive(true);
    EXPECT_TRUE(probe._hadPlayerAtCreate);
}

TEST_F(CompositionTest, EachEnemyFactoryCopiesItsOwnTemplateAndGivesTheTarget) {
    auto& container = context.services().Get<engine::di::Container>();
    // Enemy factories share one C++ type, so the enemy type, cast to int, serves as the identifier
    // that tells them apart.
    auto* fat = container.TryResolve<Enemy::Factory>(static_cast<int>(EnemyType::Fat));
    auto* plain = container.TryResolve<Enemy::Factory>(static_cast<int>(EnemyType::Default));
    // Stops the test here if either is null, because both pointers are dereferenced below.
    ASSERT_TRUE(fat && plain);
    EXPECT_EQ(container.TryResolve<Enemy::Factory>(), nullptr) << "enemy factories are found only by identifier";
    // Two fat enemies and then a default one: the third is named Default#3, not Default#1, which
    // shows that the number runs on across the factories.
    Enemy* a = fat->Create(&Get<Player>());
    Enemy* b = fat->Create(&Get<Player>());
    Enemy* c = plain->Create(&Get<Player>());
    // Copies carry their kind and one serial across kinds.
    EXPECT_EQ(a->gameObject().Name(), "Fat#1");
    EXPECT_EQ(b->gameObject().Name(), "Fat#2");
    EXPECT_EQ(c->gameObject().Name(), "Default#3");
    EXPECT_NE(dynamic_cast<EnemyFat*>(a), nullptr);
    // The plain factory must not produce the fat class, which would happen if both used the same
    // template.
    EXPECT_EQ(dynamic_cast<EnemyFat*>(c), nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Target(), &Get<Player>());
    EXPECT_EQ(b->Target(), &Get<Player>());
}

TEST_F(CompositionTest, SharedObjectsAreBoundOnce) {
    auto& container = context.services().Get<engine::di::Container>();
    // Resolving returns the very object that sits in the level rather than a second instance.
    EXPECT_EQ(container.TryResolve<Player>(), &Get<Player>());
    EXPECT_EQ(container.TryResolve<PlayerHealth>(), &Get<PlayerHealth>());
    EXPECT_EQ(container.TryResolve<GameStarter>(), &Get<GameStarter>());
    // The coin factory is found without an identifier, unlike the enemy factories.
    EXPECT_NE(container.TryResolve<UICoin::Factory>(), nullptr);
}

// Kept apart from CompositionTest so that no level is loaded in SetUp; each round loads its own.
class InstallerTemplatesTest : public testing_support::LevelFixture {};

// A factory copies its template only when the level first needs it, a kill
// or a wave away; each of the seven, left out or null, is refused at load.
TEST_F(InstallerTemplatesTest, EveryTemplateIsRequiredAtLoad) {
    const char* fields[] = {"_coinPrefab",          "_enemyDefaultPrefab", "_enemyWithShieldPrefab",
                            "_enemyArmoredPrefab",  "_enemyArmoredLargePrefab", "_enemyDinoPrefab",
                            "_enemyFatPrefab"};
    const nlohmann::json level = nlohmann::json::parse(testing_support::SmallLevel);
    // The installer's position in the level's object list, which also appears in the expected
    // error path. The assertion below stops the test if the level is rearranged.
    constexpr int installer = 8;
    ASSERT_EQ(level["objects"][installer]["components"][0]["type"], "GameInstaller");
    for (const std::string field : fields) {
        for (const bool null : {false, true}) {
            SCOPED_TRACE(field + (null ? " null" : " left out"));
            // A new copy for each round, so exactly one field is broken at a time: 7 fields in 2
            // ways make 14 loads.
            nlohmann::json broken = level;
            auto& component = broken["objects"][installer]["components"][0];
            // A null value and an absent key are different in JSON, and both have to end in the
            // same message.
            if (null) component[field] = nullptr;
            else component.erase(field);
            try {
                LoadScene(broken.dump());
                ADD_FAILURE() << "loaded";
            } catch (const engine::data::LoadError& e) {
                EXPECT_EQ(e.File(), (dir / "scenes" / "Level.json").string());
                EXPECT_EQ(e.Path(), "/objects/8/components/0/" + field) << e.what();
                const std::string what = field == "_coinPrefab" ? "a coin" : "an enemy";
                EXPECT_NE(std::string(e.what()).find("expected a template of " + what + ", found none"), std::string::npos)
                    << e.what();
            }
            // A refused level must not leave some of its objects behind in the active scene.
            EXPECT_TRUE(context.ActiveScene().Objects().empty());
        }
    }
    // The unedited level still loads after the 14 refusals, so those were caused by the edited
    // field alone.
    LoadScene(level.dump());
    EXPECT_NE(Find("Installer"), nullptr) << "all seven given, it loads";
}

}  // namespace
