/*
 * Checks which arrows a body's spawner puts on its slots and when it replaces them: at load, at
 * the start of play, after a volley, on a change of kind and when the body is switched back on.
 * The saved arrow count selects one of five slot sets. Reloads are asked for through the switcher,
 * and the result is read back from the spawner's list. Arrows are compared by address to tell a
 * fresh set from one that stayed in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/projectiles/Projectile.h"
#include "game/weapon/ProjectilePositions.h"
#include "tests/game/weapon/WeaponFixture.h"

namespace {

class ProjectilesSpawnerTest : public testing_support::WeaponFixture {
protected:
    // Gives raw pointers and skips empty references. After a reload the old pointers are good only
    // for comparing addresses, because arrows replaced on their slots are removed from the scene.
    std::vector<Projectile*> Arrows() {
        std::vector<Projectile*> out;
        for (const auto& p : Spawner().GetProjectiles())
            if (p) out.push_back(p.Get());
        return out;
    }
};

TEST_F(ProjectilesSpawnerTest, TheBodyLoadsWhenEnabledAndAtTheStart) {
    LoadWeapon();
    EXPECT_EQ(Loaded(), 1u);
    auto* first = Arrows().at(0);
    StartGame();
    context.Tick(Dt);
    EXPECT_EQ(Loaded(), 1u);
    EXPECT_NE(Arrows().at(0), first) << "the start reload replaces the arrows";
}

// Saved arrow counts, the slot set loaded for each and the arrows made.
struct CountCase {
    int saved;
    int set;
};

TEST_F(ProjectilesSpawnerTest, TheSlotSetFollowsTheSavedCountAtEveryLoad) {
    LoadWeapon();
    // Counts outside 1 to 5 are clamped: 0 and -7 use set 1, 6 and 1000 use set 5. The closing 2
    // checks that the choice also comes back down after the largest set.
    const CountCase cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {0, 1}, {-7, 1}, {6, 5}, {1000, 5}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        SavedProgress::ArrowsAmount(c.saved);
        Switcher().ReloadProjectiles();
        const auto arrows = Arrows();
        ASSERT_EQ(arrows.size(), static_cast<size_t>(c.set));
        const auto& slots = Find("Arrows" + std::to_string(c.set))->GetComponent<ProjectilePositions>()->GetPositions();
        for (size_t i = 0; i < arrows.size(); ++i) {
            auto& slot = slots.at(i)->transform();
            EXPECT_EQ(arrows[i]->transform().Parent(), &slot);
            EXPECT_LT(glm::length(arrows[i]->transform().Position() - slot.Position()), 1e-5f);
            // A quaternion and its negative describe the same rotation, so the sign of the dot
            // product is dropped before it is compared with 1.
            EXPECT_GT(std::abs(glm::dot(arrows[i]->transform().Rotation(), slot.Rotation())), 1.f - 1e-5f);
            EXPECT_TRUE(arrows[i]->InWeapon());
        }
    }
}

TEST_F(ProjectilesSpawnerTest, TheSetIndexStaysInsideTheList) {
    // The index is the count minus one, held within the list: 3 gives 2 with five sets but 1 with
    // only two. INT32_MIN is tried because subtracting before clamping would overflow.
    EXPECT_EQ(ProjectilesSpawner::SetIndexFor(3, 5), 2u);
    EXPECT_EQ(ProjectilesSpawner::SetIndexFor(INT32_MIN, 5), 0u);
    EXPECT_EQ(ProjectilesSpawner::SetIndexFor(INT32_MAX, 5), 4u);
    EXPECT_EQ(ProjectilesSpawner::SetIndexFor(3, 2), 1u);
}

TEST_F(ProjectilesSpawnerTest, AReloadWhileLoadedReplacesTheArrows) {
    SavedProgress::ArrowsAmount(2);
    LoadWeapon();
    const auto before = Arrows();
    ASSERT_EQ(before.size(), 2u);
    SavedProgress::ArrowsAmount(3);
    Switcher().ReloadProjectiles();
    context.Tick(Dt);
    EXPECT_EQ(Arrows().size(), 3u);
    // Counts over the whole scene, since a replaced arrow could drop out of the spawner's list and
    // still hang on its slot.
    size_t arrowsInScene = 0;
    for (const auto& o : context.ActiveScene().Objects())
        if (o->GetComponent<Projectile>()) ++arrowsInScene;
    EXPECT_EQ(arrowsInScene, 3u) << "the old arrows were left on the slots";
}

TEST_F(ProjectilesSpawnerTest, AReloadAfterAVolleyLeavesTheLaunchedArrowsFlying) {
    SavedProgress::ArrowsAmount(3);
    LoadWeapon();
    StartGame();
    context.Tick(Dt);
    // References rather than raw pointers, so that the check below can ask whether each launched
    // arrow still exists before reading it.
    std::vector<engine::Ref<Projectile>> launched;
    for (auto* a : Arrows()) launched.emplace_back(a);
    Tap();
    Run(0.5f);
    ASSERT_EQ(TraceCount("Shooter.Empty"), 1);
    EXPECT_EQ(Loaded(), 3u);
    for (const auto& a : launched) {
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->InWeapon());
        EXPECT_EQ(a->transform().Parent(), nullptr);
        EXPECT_TRUE(a->Enabled());
    }
    const float z = launched[0]->transform().Position().z;
    Run(0.2f);
    // More than 2.5 units in 0.2 s means the arrow is still moving at over 12.5 units a second
    // after its body has reloaded.
    EXPECT_GT(launched[0]->transform().Position().z, z + 2.5f);
}

TEST_F(ProjectilesSpawnerTest, ASwitchedOffBodyFiresNothingAndReloadsOnlyAtTheStart) {
    LoadWeapon();
    Find("Body")->SetActive(false);
    StartGame();
    Tap();
    Run(0.5f);
    EXPECT_EQ(TraceCount("Shooter.Empty"), 1);
    const auto arrows = Arrows();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_TRUE(arrows[0]->InWeapon());
    // Taken after the start reload and one whole volley, so only a reload caused by the second
    // volley could change it.
    const auto* atStart = arrows[0];
    Tap();
    Run(0.5f);
    EXPECT_EQ(Arrows().at(0), atStart) << "a switched-off body reloaded after a volley";
    Find("Body")->SetActive(true);
    EXPECT_NE(Arrows().at(0), atStart) << "switching the body on loads a fresh set";
}

TEST_F(ProjectilesSpawnerTest, SwitchingTheKindReloadsWithIt) {
    // The same prefab under a second name is enough, as the test compares templates and addresses,
    // not looks.
    Write("prefabs/OtherArrow.json", testing_support::DefaultArrowPrefab);
    LoadWeapon();
    const auto other = engine::data::Template<Projectile>(Loader().FindTemplate("OtherArrow", "test", ""));
    Switcher().SetCurrentProjectile(other);
    EXPECT_EQ(Switcher().CurrentProjectile(), other);
    EXPECT_EQ(Loaded(), 1u);
    const auto* before = Arrows().at(0);
    // The kind is already the current one here, and the switch must load fresh arrows all the
    // same.
    Switcher().SwitchProjectiles(other);
    EXPECT_NE(Arrows().at(0), before);
}

}  // namespace
