/*
 * Loads a ring of satellites around a rotator, wakes them with the shield event and moves enemies
 * onto them, then checks the damage, the effects, the parent and the turning. Names and Places
 * share one index, which the helpers take to choose a satellite. Touch is the way the tests bring
 * about a strike, and it needs PickShield first for the satellite to be active. The trace opens
 * after the level is loaded, so Count leaves out anything from loading.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyHealth.h"
#include "game/powerups/Satelit.h"
#include "game/powerups/SatelitsBuff.h"
#include "game/shared/EventManager.h"
#include "game/weapon/Rotator.h"
#include "tests/game/flow/LevelFixture.h"

namespace {

const char* const Names[] = {"SatelitEast", "SatelitWest", "SatelitNorth", "SatelitSouth"};
// Places relative to the ring, which stands at height 1. They are also compared exactly when spent
// satellites return.
const glm::vec3 Places[] = {{2.f, 0.f, 0.f}, {-2.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, {0.f, 0.f, -2.f}};

// The order of the two children matters: Look reads child 0 and HitPlayed child 1, by position and
// not by name.
std::string Satellite(int i) {
    const glm::vec3 p = Places[i];
    const std::string n = Names[i];
    return R"({"id": ")" + n + R"(", "name": ")" + n + R"(", "position": [)" + std::to_string(p.x) + ", " +
           std::to_string(p.y) + ", " + std::to_string(p.z) + R"(], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [0.6, 0.6, 0.6]},
        {"type": "Satelit", "_satelitEffect": {"ref": ")" + n + R"(Look"}, "_hitEffect": {"ref": ")" + n + R"(Hit"}}],
       "children": [
        {"id": ")" + n + R"(Look", "name": "Look", "components": [{"type": "ParticleSystem", "looping": true, "playOnAwake": false, "rateOverTime": 20}]},
        {"id": ")" + n + R"(Hit", "name": "Hit", "components": [{"type": "ParticleSystem", "looping": false, "playOnAwake": false, "bursts": [{"time": 0, "count": 10}]}]}]})";
}

// A ring of four satellites, two units out, turning slowly enough that a
// satellite stays where a test puts an enemy; enemies wait far away.
std::string ShieldLevel() {
    std::string satellites;
    for (int i = 0; i < 4; ++i) satellites += (i ? ",\n" : "") + Satellite(i);
    // Both enemies wait at z = 30, far beyond the ring's reach of about 2, and differ in x and in
    // health: 500 outlasts ordinary arrows, 1 falls to any blow.
    auto enemy = [](const char* name, float x, int health) {
        return R"({"name": ")" + std::string(name) + R"(", "layer": "Enemy", "position": [)" + std::to_string(x) +
               R"(, 0, 30], "components": [
        {"type": "EnemyHealth", "_maxHealth": )" + std::to_string(health) + R"(}, {"type": "EnemyDefender"},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]})";
    };
    return R"({"objects": [
  {"name": "EventManager", "components": [{"type": "EventManager"}]},
  {"id": "ring", "name": "Ring", "position": [0, 1, 0], "components": [
    {"type": "Rotator", "_rotationSpeed": 0.01}, {"type": "SatelitsBuff", "_rotator": {"ref": "ring"}}],
   "children": [)" + satellites + R"(]},
  )" + enemy("Strong", 0.f, 500) + ",\n  " + enemy("Weak", 5.f, 1) + R"(,
  {"name": "Wall", "position": [10, 0, 30], "components": [{"type": "BoxCollider", "size": [0.5, 2, 0.5], "center": [0, 1, 0]}]}
]})";
}

class SatelitsBuffTest : public testing_support::LevelFixture {
protected:
    std::ostringstream traceOut;

    void SetUp() override {
        LevelFixture::SetUp();
        LoadScene(ShieldLevel());
        context.trace().Open(traceOut);
    }
    void TearDown() override {
        context.trace().Close();
        LevelFixture::TearDown();
    }

    Satelit& Sat(int i) { return *Find(Names[i])->GetComponent<Satelit>(); }
    engine::GameObject& Ring() { return *Find("Ring"); }
    bool Turning() { return Ring().GetComponent<Rotator>()->Rotating(); }
    // A satellite can strike only while its trigger box is in the physics world, so this stands
    // for being armed.
    bool ZoneOn(int i) { return Find(Names[i])->GetComponent<engine::BoxCollider>()->InWorld(); }
    bool Look(int i) { return Find(Names[i])->transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>()->IsEmitting(); }
    // The hit effect is a single burst at its start, so this asks whether the effect is alive,
    // where Look asks whether a looping one still emits.
    bool HitPlayed(int i) {
        return Find(Names[i])->transform().GetChild(1)->gameObject().GetComponent<engine::ParticleSystem>()->IsAlive();
    }
    bool InRing(int i) { return Find(Names[i])->transform().Parent() == &Ring().transform(); }
    EnemyHealth& Health(const char* enemy) { return *Find(enemy)->GetComponent<EnemyHealth>(); }

    void PickShield() { EventManager::TriggerEvent(CustomEventType::Satelit); }
    // The enemy steps onto the satellite, then back out of the ring.
    void Touch(const char* enemy, int i) {
        glm::vec3 at = Find(Names[i])->transform().Position();
        // The satellite hangs at height 1, but the enemy's capsule is measured from its feet and
        // reaches from 0 to 1.8. Standing at height 0 it covers the satellite's box, which spans
        // 0.7 to 1.3.
        at.y = 0.f;
        Find(enemy)->transform().SetPosition(at);
        // Physics needs some steps to notice the overlap, and again after moving away, so that the
        // next Touch begins as a new contact.
        Run(0.1f);
        Find(enemy)->transform().SetPosition({at.x, 0.f, 30.f});
        Run(0.1f);
    }
    int Count(const std::string& event) {
        int n = 0;
        std::istringstream in(traceOut.str());
        // The comparison adds 1 or 0 for each line. The text is left in place, so the count runs
        // from the opening of the trace or from the last time a test emptied it.
        for (std::string line; std::getline(in, line);) n += nlohmann::json::parse(line)["ev"] == event;
        return n;
    }
};

TEST_F(SatelitsBuffTest, SatellitesWaitIdleAndTheRingStillUntilTheShieldIsPicked) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(ZoneOn(i)) << Names[i];
        EXPECT_FALSE(Look(i)) << Names[i];
    }
    // Walking onto an idle satellite must cost nothing, which gives meaning to the same step after
    // the pick in other tests.
    Touch("Strong", 0);
    EXPECT_EQ(Health("Strong").CurrentHealth(), 500.f);
    EXPECT_FALSE(Turning());
    PickShield();
    EXPECT_TRUE(Turning());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ZoneOn(i)) << Names[i];
        EXPECT_TRUE(Look(i)) << Names[i];
    }
}

// A strike: the blow, Destroyed, the satellite out of the ring where it
// struck, its hit played and its look stopped, striking no more.
TEST_F(SatelitsBuffTest, ASatelliteStrikesOnceAndDropsOutWhereItStruck) {
    PickShield();
    Run(0.1f);
    // Taken just before the strike; the tolerance of 0.05 leaves room for the little the ring
    // turns until contact.
    const glm::vec3 struckAt = Find(Names[0])->transform().Position();
    Touch("Weak", 0);
    EXPECT_EQ(Health("Weak").CurrentHealth(), 0.f);
    EXPECT_EQ(Count("Satelit.Destroyed"), 1);
    EXPECT_FALSE(InRing(0));
    EXPECT_NEAR(glm::distance(Find(Names[0])->transform().Position(), struckAt), 0.f, 0.05f);
    EXPECT_TRUE(HitPlayed(0));
    EXPECT_FALSE(ZoneOn(0));
    EXPECT_FALSE(Look(0));
    Run(1.f);
    EXPECT_NEAR(glm::distance(Find(Names[0])->transform().Position(), struckAt), 0.f, 0.05f) << "it no longer turns";
    // The spent satellite still lies where it struck, so the second enemy really steps onto it and
    // keeps its 500.
    Touch("Strong", 0);
    EXPECT_EQ(Health("Strong").CurrentHealth(), 500.f) << "spent";
    EXPECT_TRUE(InRing(1));
}

// A wall is solid but has no enemy health: nothing happens.
TEST_F(SatelitsBuffTest, OnlyEnemyHealthSpendsASatellite) {
    PickShield();
    Touch("Wall", 2);
    EXPECT_TRUE(ZoneOn(2));
    EXPECT_TRUE(InRing(2));
    EXPECT_EQ(Count("Satelit.Destroyed"), 0);
}

// Magic is not held off by a defending enemy, and 999 kills anything below it.
TEST_F(SatelitsBuffTest, TheBlowKillsAnEnemyThatIsDefendingAgainstArrows) {
    PickShield();
    Health("Strong").TakeDamage(1, DamageType::Arrow);
    Health("Strong").TakeDamage(1, DamageType::Arrow);
    // Makes sure the enemy is defending: two arrows of 1 took only 1 in all. If this failed, the
    // kill below would say nothing about getting past a defence.
    ASSERT_EQ(Health("Strong").CurrentHealth(), 499.f) << "the second arrow was held off";
    Touch("Strong", 1);
    EXPECT_EQ(Health("Strong").CurrentHealth(), 0.f);
    EXPECT_EQ(Count("EnemyHealth.Dead"), 1);
}

// A dead enemy takes nothing, yet the satellite is spent all the same.
TEST_F(SatelitsBuffTest, ASatelliteIsSpentOnADeadEnemyToo) {
    Health("Weak").TakeDamage(5, DamageType::Magic);
    PickShield();
    // Removes the blow that killed the enemy above, so a TookDamage count of 0 speaks only of the
    // satellite's touch.
    traceOut.str("");
    Touch("Weak", 3);
    EXPECT_EQ(Count("EnemyHealth.TookDamage"), 0);
    EXPECT_EQ(Count("Satelit.Destroyed"), 1);
    EXPECT_FALSE(InRing(3));
    EXPECT_TRUE(HitPlayed(3));
    EXPECT_FALSE(ZoneOn(3));
    EXPECT_FALSE(Look(3));
}

TEST_F(SatelitsBuffTest, TheRingTurnsUntilTheLastSatelliteIsSpent) {
    PickShield();
    const glm::quat start = Ring().transform().Rotation();
    // The first satellite's 999 already kills the enemy with 500 health; the next two are spent on
    // it dead, which still counts toward stopping the ring.
    for (int i = 0; i < 3; ++i) Touch("Strong", i);
    EXPECT_TRUE(Turning()) << "one is left";
    Run(10.f);
    EXPECT_TRUE(Turning()) << "no time limit";
    EXPECT_NE(Ring().transform().Rotation(), start);
    Touch("Weak", 3);
    EXPECT_FALSE(Turning());
}

// Picked again with two spent: all four back in their places, and the ring
// only stops once four more are spent.
TEST_F(SatelitsBuffTest, PickingTheShieldAgainBringsEverySatelliteBack) {
    PickShield();
    Touch("Strong", 0);
    Touch("Weak", 1);
    Run(2.f);
    PickShield();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(Names[i]);
        EXPECT_TRUE(InRing(i));
        // Compared in the ring's own space, because the ring has turned meanwhile and the world
        // positions have moved with it.
        EXPECT_EQ(Find(Names[i])->transform().LocalPosition(), Places[i]);
        EXPECT_TRUE(ZoneOn(i));
        EXPECT_TRUE(Look(i));
    }
    // Still the two from before the second pick: bringing satellites back does not report any as
    // destroyed.
    EXPECT_EQ(Count("Satelit.Destroyed"), 2);
    // Had the count stayed at the two left before the second pick, the ring would stop after two
    // of these three touches.
    for (int i = 0; i < 3; ++i) Touch("Strong", i);
    EXPECT_TRUE(Turning()) << "the count is full again: one is left";
    Touch("Strong", 3);
    EXPECT_FALSE(Turning());
}

TEST_F(SatelitsBuffTest, HideSatelitsTakesEverySatelliteAway) {
    PickShield();
    // Spends one satellite first, so that hiding has to reach one that has left the ring as well
    // as the three still in it.
    Touch("Weak", 0);
    Get<SatelitsBuff>().HideSatelits();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Find(Names[i])->ActiveSelf()) << Names[i];
    // The enemy is still moved to the hidden satellite's place, and its full health shows that
    // hiding disarms it as well.
    Touch("Strong", 1);
    EXPECT_EQ(Health("Strong").CurrentHealth(), 500.f);
}

}  // namespace
