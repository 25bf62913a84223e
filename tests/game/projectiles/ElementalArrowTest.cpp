#include <gtest/gtest.h>

#include <string>

#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/BurningDebuff.h"
#include "game/enemies/FrozenDebuff.h"
#include "game/projectiles/ArrowEffect.h"
#include "tests/game/projectiles/ArrowFixture.h"
#include "tests/support/CaseName.h"

namespace {

using testing_support::Target;

// An elemental arrow of the kind: the ordinary arrow with an effect child
// carrying the trail and a switched-off box trigger 2 wide and 2 high, and
// the zone's view below it. The effect names no collider, so it takes the
// box beside it.
std::string ElementalPrefab(const std::string& kind) {
    return R"({"id": "arrow", "name": ")" + kind + R"(Arrow", "components": [
    {"type": ")" + kind + R"(Arrow", "_)" + (kind == "Fire" ? std::string("fire") : std::string("ice")) +
           R"(Effect": {"ref": "effect"}},
    {"type": "WallsFinder", "_wallLayer": ["Wall"]},
    {"type": "DamageDealer", "enabled": false, "_enemyLayer": ["Enemy"], "_rayZOffset": 0},
    {"type": "EnemiesHolder", "_positionsOnProjectile": [{"ref": "slot1"}, {"ref": "slot2"}]}],
  "children": [
    {"id": "slot1", "name": "Slot1", "position": [0.6, 0, -0.5]},
    {"id": "slot2", "name": "Slot2", "position": [-0.6, 0, -0.5]},
    {"id": "effect", "name": ")" + kind + R"(Zone", "components": [
      {"type": "ParticleSystem", "playOnAwake": false},
      {"type": "BoxCollider", "enabled": false, "isTrigger": true, "size": [2, 2, 1]},
      {"type": ")" + kind + R"(Effect", "_effect": {"ref": "effect"}}],
     "children": [{"name": ")" + kind + R"(ZoneView", "components": [
      {"type": "MeshRenderer", "enabled": false}, {"type": "ZoneView", "_zone": {"ref": "effect"}}]}]}]})";
}

// An enemy stand-in that a zone can burn and freeze.
std::string Walker(const std::string& name, glm::vec3 p, float health = 10.f) {
    return R"({"name": ")" + name + R"(", "layer": "Enemy", "position": [)" + std::to_string(p.x) + "," +
           std::to_string(p.y) + "," + std::to_string(p.z) + R"(], "components": [
      {"type": "CapsuleCollider", "radius": 0.3, "height": 2},
      {"type": "EnemyHealth", "_maxHealth": )" + std::to_string(health) + R"(}, {"type": "EnemyDefender"},
      {"type": "NavigationAgent", "speed": 4}, {"type": "Animator"},
      {"type": "BurningDebuff"}, {"type": "FrozenDebuff"}, {"type": "EnemyDebuff"}]})";
}

bool Burning(engine::GameObject& o) { return o.GetComponent<BurningDebuff>()->IsBurning(); }
bool Frozen(engine::GameObject& o) { return o.GetComponent<FrozenDebuff>()->IsFrozen(); }

class ElementalArrowTest : public testing_support::ArrowFixture {
protected:
    // One physics step a frame: an arrow moves 0.3 between two ray tests.
    static constexpr float Step = 0.02f;

    void SetUp() override {
        ArrowFixture::SetUp();
        Write("prefabs/FireArrow.json", ElementalPrefab("Fire"));
        Write("prefabs/IceArrow.json", ElementalPrefab("Ice"));
    }

    Projectile& Launch(const std::string& kind, glm::vec3 from) {
        auto* arrow = engine::data::Instantiate(
            engine::data::Template<Projectile>(Loader().FindTemplate(kind + "Arrow", "test", "")), from,
            glm::quat(1.f, 0.f, 0.f, 0.f));
        arrow->StartMove();
        return *arrow;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) context.Tick(Step);
    }
    void Seconds(float s) { Steps(static_cast<int>(s / Step + 0.5f)); }

    engine::BoxCollider& Zone(const std::string& kind) { return Component<engine::BoxCollider>(kind + "Zone"); }
    ArrowEffect& Effect(const std::string& kind) { return Component<ArrowEffect>(kind + "Zone"); }


    // Puts a walker somewhere and lets one physics step see it there.
    void MoveTo(const std::string& name, glm::vec3 p) {
        Find(name)->transform().SetPosition(p);
        Steps(1);
    }

    // A fire arrow launched at the origin wounds an enemy of health 3 after
    // flying exactly 3 units (its ray reaches the enemy's surface at 3.85
    // from there); the frame it is removed has run.
    void FreeAFireZone() {
        LoadArena(Target("Strong", {0, 1, 4.15f}, 3));
        Launch("Fire", {0, 1, 0});
        for (int i = 0; i < 40 && Find("FireArrow"); ++i) Steps(1);
        ASSERT_EQ(Find("FireArrow"), nullptr) << "the arrow was not used up";
        ASSERT_EQ(Component<EnemyHealth>("Strong").CurrentHealth(), 2.f);
    }
};

// Flies from z = 6.85 and stops at 18.85, within reach of the wall face at
// 19.5: 12 units. The zone acts only once the arrow has stopped.
TEST_F(ElementalArrowTest, ZoneOfAnArrowThatFlew12UnitsReachesBackToItsLaunchPoint) {
    LoadArena(Walker("Beside", {0.8f, 1, 10}));
    auto& arrow = Launch("Ice", {0, 1, 6.85f});
    EXPECT_TRUE(Component<engine::ParticleSystem>("IceZone").IsPlaying());
    Steps(20);
    EXPECT_FALSE(Zone("Ice").Enabled());
    EXPECT_FALSE(Frozen(*Find("Beside")));
    auto& view = *Find("IceZoneView");
    EXPECT_FALSE(view.GetComponent<engine::MeshRenderer>()->Enabled());
    Steps(20);
    ASSERT_FALSE(arrow.Enabled()) << "the arrow has not stopped";
    EXPECT_NEAR(arrow.transform().Position().z, 18.85f, 1e-4f);

    const auto& zone = Zone("Ice");
    EXPECT_TRUE(zone.Enabled());
    EXPECT_NEAR(zone.Size().z, 12.f, 1e-4f);
    EXPECT_NEAR(zone.Center().z, -6.f, 1e-4f);
    // Width, height and the rest of the centre are the template's.
    EXPECT_EQ(zone.Size().x, 2.f);
    EXPECT_EQ(zone.Size().y, 2.f);
    EXPECT_EQ(zone.Center().x, 0.f);
    EXPECT_EQ(zone.Center().y, 0.f);
    const auto bounds = zone.Bounds();
    EXPECT_NEAR(bounds.min.z, 6.85f, 1e-4f);
    EXPECT_NEAR(bounds.max.z, 18.85f, 1e-4f);
    // The zone stays on the stopped arrow.
    EXPECT_EQ(Find("IceZone")->transform().Parent(), &arrow.transform());
    Steps(1);
    EXPECT_TRUE(Frozen(*Find("Beside")));
    // What is drawn is a thin slab on the box's bottom face, as wide and long.
    EXPECT_TRUE(view.GetComponent<engine::MeshRenderer>()->Enabled());
    const glm::vec3 slab = view.transform().LocalScale(), at = view.transform().LocalPosition();
    EXPECT_NEAR(slab.x, 2.f, 1e-4f);
    EXPECT_NEAR(slab.z, 12.f, 1e-4f);
    EXPECT_NEAR(at.z, -6.f, 1e-4f);
    EXPECT_NEAR(at.y - 0.5f * slab.y, -1.f, 1e-4f);
}

struct ZoneCase {
    std::string name;  // the kind of arrow
    bool (*debuffed)(engine::GameObject&);
};

class ZoneDebuffTest : public ElementalArrowTest, public ::testing::WithParamInterface<ZoneCase> {};

// The arrow stops at 18.85 about 0.8 s after launch and is removed, with its
// zone, 4 s later.
TEST_P(ZoneDebuffTest, AnEnemyIsDebuffedFromEnteringUntilItLeavesOrTheZoneGoes) {
    const ZoneCase& c = GetParam();
    LoadArena(Walker("Walker", {5, 1, 10}));
    Launch(c.name, {0, 1, 6.85f});
    Seconds(1.f);
    auto& walker = *Find("Walker");
    EXPECT_FALSE(c.debuffed(walker));

    MoveTo("Walker", {0, 1, 10});
    EXPECT_TRUE(c.debuffed(walker));
    MoveTo("Walker", {5, 1, 10});
    EXPECT_FALSE(c.debuffed(walker));

    MoveTo("Walker", {0, 1, 12});
    EXPECT_TRUE(c.debuffed(walker));
    Seconds(3.5f);
    ASSERT_NE(Find(c.name + "Zone"), nullptr);
    EXPECT_TRUE(c.debuffed(walker));
    Seconds(0.5f);
    EXPECT_EQ(Find(c.name + "Zone"), nullptr);
    EXPECT_FALSE(c.debuffed(walker));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZoneDebuffTest,
                         ::testing::Values(ZoneCase{"Fire", &Burning}, ZoneCase{"Ice", &Frozen}),
                         testing_support::CaseName<ZoneCase>);

TEST_F(ElementalArrowTest, FireArrowUsedUpOnAStrongEnemyLeavesItsZoneForFourSeconds) {
    FreeAFireZone();
    auto& zone = Zone("Fire");
    EXPECT_EQ(zone.transform().Parent(), nullptr);
    EXPECT_TRUE(Effect("Fire").IsFreedom());
    EXPECT_TRUE(zone.Enabled());
    EXPECT_NEAR(zone.Size().z, 3.f, 1e-4f);
    EXPECT_NEAR(zone.Center().z, -1.5f, 1e-4f);
    EXPECT_NEAR(zone.Bounds().min.z, 0.f, 1e-4f);
    // Counted from the frame it was freed, which has run.
    Steps(195);
    EXPECT_NE(Find("FireZone"), nullptr);
    Steps(6);
    EXPECT_EQ(Find("FireZone"), nullptr);
}

TEST_F(ElementalArrowTest, FreedZoneStandsStillWhileTheGameIsPaused) {
    FreeAFireZone();
    Steps(100);
    context.time().SetTimeScale(0.f);
    Seconds(30.f);
    ASSERT_NE(Find("FireZone"), nullptr);
    context.time().SetTimeScale(1.f);
    Steps(95);
    EXPECT_NE(Find("FireZone"), nullptr);
    Steps(6);
    EXPECT_EQ(Find("FireZone"), nullptr);
}

// The destroyed enemy stays listed (no exit reaches a zone for it); the
// zone's last calls skip it and still reach the one after it.
TEST_F(ElementalArrowTest, ZoneGoingAfterAnEnemyInsideWasDestroyedSkipsIt) {
    LoadArena(Walker("Doomed", {-0.5f, 1, 10}) + "," + Walker("Survivor", {0.5f, 1, 14}));
    Launch("Ice", {0, 1, 6.85f});
    Seconds(1.f);
    ASSERT_TRUE(Frozen(*Find("Doomed")));
    ASSERT_TRUE(Frozen(*Find("Survivor")));
    context.Destroy(*Find("Doomed"));
    Steps(1);
    ASSERT_EQ(Find("Doomed"), nullptr);
    Seconds(4.f);
    ASSERT_EQ(Find("IceZone"), nullptr);
    EXPECT_FALSE(Frozen(*Find("Survivor")));
    EXPECT_EQ(Component<engine::NavigationAgent>("Survivor").Speed(), 4.f);
}

}  // namespace
