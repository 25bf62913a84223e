#include <gtest/gtest.h>

#include <string>

#include "engine/data/LoadError.h"
#include "game/enemies/EnemyDefender.h"
#include "game/projectiles/DamageDealer.h"
#include "game/projectiles/EnemiesHolder.h"
#include "tests/game/projectiles/ArrowFixture.h"

namespace {

using testing_support::Target;

class DamageDealerTest : public testing_support::ArrowFixture {
protected:
    float HealthOf(const std::string& name) { return Component<EnemyHealth>(name).CurrentHealth(); }

    Projectile& Launch(glm::vec3 position, glm::vec3 euler = glm::vec3(0.f)) {
        auto& arrow = SpawnArrow(position, euler);
        arrow.StartMove();
        return arrow;
    }

    // Steps physics with the arrow held still and its dealer on.
    DamageDealer& StillDealer(glm::vec3 position, glm::vec3 euler = glm::vec3(0.f), const char* prefab = "DefaultArrow") {
        auto* arrow = engine::data::Instantiate(
            engine::data::Template<Projectile>(Loader().FindTemplate(prefab, "test", "")), position,
            engine::EulerToQuat(euler));
        auto& dealer = *arrow->GetComponent<DamageDealer>();
        dealer.SetEnabled(true);
        return dealer;
    }
};

// The enemy defends when the arrow reaches it, and stays in the ray long
// after its window has closed: the arrow still handles it only once.
TEST_F(DamageDealerTest, AnEnemyInTheRayForManyStepsIsHandledOnce) {
    LoadArena(Target("Enemy", {0, 1, 0.6f}, 3));
    Component<EnemyHealth>("Enemy").TakeDamage(1, DamageType::Arrow);
    trace.str("");
    StillDealer({0, 1, 0});
    Run(1.f);
    EXPECT_EQ(HealthOf("Enemy"), 2.f);
    EXPECT_EQ(TraceCount("DamageDealer.DealDamage"), 1);
    EXPECT_EQ(TraceCount("EnemyHealth.TookDamage"), 0);
    EXPECT_NE(Find("DefaultArrow"), nullptr);
}

TEST_F(DamageDealerTest, KillsAndCarriesTwoWeakEnemiesThenLeavesTheThirdUntouched) {
    LoadArena(Target("First", {0, 1, 4}, 1) + "," + Target("Second", {0, 1, 7}, 1) + "," + Target("Third", {0, 1, 10}, 1));
    auto& arrow = Launch({0, 1, 0});
    Run(0.6f);  // 9 units: both bodies taken, the third still ahead
    ASSERT_EQ(arrow.GetComponent<EnemiesHolder>()->EnemiesOnProjectile(), 2);
    EXPECT_FALSE(arrow.GetComponent<DamageDealer>()->Enabled());
    EXPECT_EQ(TraceCount("EnemiesHolder.Full"), 1);
    Run(0.3f);
    EXPECT_GT(arrow.transform().Position().z, 12.f);
    EXPECT_EQ(HealthOf("First"), 0.f);
    EXPECT_EQ(HealthOf("Second"), 0.f);
    EXPECT_EQ(HealthOf("Third"), 1.f);
    EXPECT_TRUE(arrow.Enabled());
    // The bodies hang on the slots, at their own height, facing back.
    for (const char* name : {"First", "Second"}) {
        SCOPED_TRACE(name);
        auto& body = Find(name)->transform();
        auto* slot = body.Parent();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->Parent(), &arrow.transform());
        EXPECT_NEAR(body.Position().x, slot->Position().x, 1e-4f);
        EXPECT_NEAR(body.Position().z, slot->Position().z, 1e-4f);
        EXPECT_NEAR(body.Position().y, 1.f, 1e-4f);
        EXPECT_NEAR(glm::dot(body.Forward(), slot->Forward()), -1.f, 1e-4f);
    }
    // They go with the arrow when it is removed at the wall.
    Run(6.f);
    EXPECT_EQ(Find("DefaultArrow"), nullptr);
    EXPECT_EQ(Find("First"), nullptr);
    EXPECT_EQ(Find("Second"), nullptr);
    EXPECT_NE(Find("Third"), nullptr);
}

TEST_F(DamageDealerTest, WoundingAStrongEnemyRemovesTheArrowInTheSameStep) {
    LoadArena(Target("Strong", {0, 1, 5}, 3));
    Launch({0, 1, 0});
    for (int frame = 0; frame < 60 && HealthOf("Strong") == 3.f; ++frame) {
        context.Tick(Dt);
        if (HealthOf("Strong") < 3.f) {
            EXPECT_EQ(TraceCount("DamageDealer.Destroy"), 1);
            EXPECT_EQ(Find("DefaultArrow"), nullptr) << "the arrow outlived the frame of its wound";
        }
    }
    EXPECT_EQ(HealthOf("Strong"), 2.f);
    EXPECT_EQ(TraceCount("DamageDealer.DealDamage"), 1);
    EXPECT_EQ(TraceCount("DamageDealer.TargetTakeDamage"), 1);
}

// What one hit does, by the enemy's state before it (damage 1).
struct HitCase {
    const char* name;
    float health;
    bool defending;
    float after;
    bool arrowRemoved;
};

TEST_F(DamageDealerTest, OneHitByTheEnemysStateBeforeIt) {
    const HitCase cases[] = {
        {"strong, open", 3, false, 2, true},
        {"strong, defending", 3, true, 2, false},
        {"weak, open", 1, false, 0, false},
        {"weak enemy of 2 wounded to 1, defending", 2, true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadArena(Target("Enemy", {0, 1, 3}, c.health));
        trace.str("");
        // A defending enemy has just been wounded by another arrow.
        if (c.defending) Component<EnemyHealth>("Enemy").TakeDamage(1, DamageType::Arrow);
        ASSERT_EQ(Component<EnemyDefender>("Enemy").IsDefend(), c.defending);
        Launch({0, 1, 0});
        Run(0.25f);
        EXPECT_EQ(HealthOf("Enemy"), c.after);
        EXPECT_EQ(TraceCount("DamageDealer.DealDamage"), 1);
        EXPECT_EQ(TraceCount("DamageDealer.TargetTakeDamage"), 1);
        EXPECT_EQ(Find("DefaultArrow") == nullptr, c.arrowRemoved);
    }
}

TEST_F(DamageDealerTest, TheNearestHitWithoutHealthHidesTheEnemyBehindIt) {
    LoadArena(R"({"name": "Crate", "layer": "Enemy", "position": [0, 1, 0.3],
        "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]},)" + Target("Enemy", {0, 1, 0.7f}, 1));
    StillDealer({0, 1, 0});
    Run(0.1f);
    EXPECT_EQ(HealthOf("Enemy"), 1.f);
    EXPECT_EQ(TraceCount("DamageDealer.DealDamage"), 0);
}

// The ray starts 0.5 behind the arrow on world z and is 1 long, whatever the
// heading: ahead of an arrow flying +z it reaches 0.5, for one flying -z it
// looks 0.5 to 1.5 ahead, and with _useLocalFroward it points along world +z.
struct RayCase {
    const char* name;
    const char* prefab;
    glm::vec3 euler;
    float enemyZ;  // centre of a body of radius 0.3, the arrow at z = 0
    float enemyX;
    bool hit;
};

TEST_F(DamageDealerTest, TheRayReachesWhereItShould) {
    Write("prefabs/LocalForwardArrow.json",
          [] {
              std::string s = testing_support::DefaultArrowPrefab;
              s.replace(s.find("\"_enemyLayer\""), 0, "\"_useLocalFroward\": true, ");
              return s;
          }());
    const RayCase cases[] = {
        {"+z, front 0.45 ahead", "DefaultArrow", {0, 0, 0}, 0.75f, 0, true},
        {"+z, front 0.55 ahead", "DefaultArrow", {0, 0, 0}, 0.85f, 0, false},
        {"-z, body 1.4 to 2.0 ahead", "DefaultArrow", {0, 180, 0}, -1.7f, 0, true},
        {"-z, body 1.6 to 2.2 ahead", "DefaultArrow", {0, 180, 0}, -1.9f, 0, false},
        {"+x, a body at +x is seen", "DefaultArrow", {0, 90, 0}, -0.5f, 0.6f, true},
        {"+x, a body at +z is not", "DefaultArrow", {0, 90, 0}, 0.6f, 0, false},
        {"+x with the local forward, a body at +z is seen", "LocalForwardArrow", {0, 90, 0}, 0.6f, 0, true},
        {"+x with the local forward, a body at +x is not", "LocalForwardArrow", {0, 90, 0}, -0.5f, 0.6f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadArena(Target("Enemy", {c.enemyX, 1, c.enemyZ}, 1));
        auto& dealer = StillDealer({0, 1, 0}, c.euler, c.prefab);
        Run(0.1f);
        EXPECT_EQ(HealthOf("Enemy") == 0.f, c.hit);
        EXPECT_NEAR(glm::length(dealer.GetRayPosition() - glm::vec3(0, 1, -0.5f)), 0.f, 1e-5f);
    }
}

TEST_F(DamageDealerTest, TheLocalForwardOfATurnedScaledArrowIsWorldZ) {
    Write("prefabs/LocalForwardArrow.json", [] {
        std::string s = testing_support::DefaultArrowPrefab;
        s.replace(s.find("\"_enemyLayer\""), 0, "\"_useLocalFroward\": true, ");
        return s;
    }());
    LoadArena();
    auto& dealer = StillDealer({0, 1, 0}, {0, 90, 0}, "LocalForwardArrow");
    dealer.transform().SetLocalScale({1, 1, 2});
    const glm::vec3 d = dealer.GetRayDirection();
    EXPECT_NEAR(d.x, 0.f, 1e-5f);
    EXPECT_NEAR(d.y, 0.f, 1e-5f);
    EXPECT_NEAR(d.z, 0.5f, 1e-5f);
}

// A negative damage would heal: the file is refused when it is read, naming
// the file and the field, not at the first hit.
TEST_F(DamageDealerTest, TheDamageComesFromTheDataAndANegativeOneIsALoadError) {
    struct Case {
        const char* damage;
        float healthAfter;  // below 0: the prefab is refused
    };
    const Case cases[] = {{"2", 1.f}, {"0", 3.f}, {"-1", -1.f}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        const std::string name = "DamageArrow" + std::to_string(n++);
        std::string prefab = testing_support::DefaultArrowPrefab;
        prefab.replace(prefab.find("\"_enemyLayer\""), 0, std::string("\"_damage\": ") + c.damage + ", ");
        Write("prefabs/" + name + ".json", prefab);
        LoadArena(Target("Enemy", {0, 1, 0.6f}, 3));
        if (c.healthAfter < 0.f) {
            try {
                StillDealer({0, 1, 0}, glm::vec3(0.f), name.c_str());
                ADD_FAILURE() << "a negative damage was loaded";
            } catch (const engine::data::LoadError& e) {
                EXPECT_EQ(e.File(), (dir / "prefabs" / (name + ".json")).string());
                EXPECT_EQ(e.Path(), "/components/2/_damage");
                EXPECT_NE(std::string(e.what()).find("0 or more"), std::string::npos) << e.what();
            }
            continue;
        }
        StillDealer({0, 1, 0}, glm::vec3(0.f), name.c_str());
        Run(0.1f);
        EXPECT_EQ(HealthOf("Enemy"), c.healthAfter);
    }
}

}  // namespace
