/*
 * The tests follow the player's end states beyond the health number: which particle effects play,
 * and how the ballista falls. Nothing calls the effects or the destroyer directly on death; a
 * fatal strike on the health has to reach them through the wiring of the loaded scene. The fall
 * releases the kinematic body, gives it one impulse and switches off the weapon's rotator and
 * switcher.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "game/weapon/Rotator.h"
#include "game/weapon/WeaponSwitcher.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class PlayerTest : public testing_support::PlayerFixture {
protected:
    bool Playing(const std::string& effect) { return Component<engine::ParticleSystem>(effect).IsPlaying(); }
    engine::Rigidbody& Body() { return Component<engine::Rigidbody>("Player"); }
};

TEST_F(PlayerTest, ReachesItsHealth) {
    LoadPlayer();
    // Compares addresses, so the player must return the very component on its object, not an equal
    // one.
    EXPECT_EQ(Component<Player>("Player").Health(), &Health());
}

TEST_F(PlayerTest, DeathPlaysTheExplosionAndTheWinPlaysTheWinEffects) {
    LoadPlayer();
    Health().TakeDamage(10);
    EXPECT_TRUE(Playing("Explosion"));
    EXPECT_FALSE(Playing("Win1"));

    // Loads a second player so that the explosion started above cannot be mistaken for one caused
    // by the win.
    LoadPlayer();
    Component<Player>("Player").Win();
    EXPECT_FALSE(Playing("Explosion"));
    EXPECT_TRUE(Playing("Win1"));
    EXPECT_TRUE(Playing("Win2"));
}

// `upwardSpeed` is the impulse divided by `mass`: 10 / 1 = 10 with the default power, and 12 / 2 =
// 6 in the second case.
struct FallCase {
    const char* name;
    std::string destroyerExtras;
    float mass;
    float upwardSpeed;
};

TEST_F(PlayerTest, DeathKnocksTheBallistaOverWithOneUpwardImpulse) {
    const FallCase cases[] = {
        {"the default power", "", 1, 10},
        {"a designer's power on a heavier body", R"(, "_destroyPower": 12)", 2, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPlayer(10, c.destroyerExtras, c.mass);
        auto& switcher = Component<WeaponSwitcher>("Weapon");
        auto& rotator = Component<Rotator>("Weapon");
        // Rotation has to be running beforehand, or the later check that it stopped would prove
        // nothing.
        rotator.StartRotate();
        const auto& played = services.haptics->Played();
        // The haptics list still holds the earlier case's entries, so only what follows this index
        // is compared.
        const size_t before = played.size();
        // A strike the player survives must leave the body kinematic and the weapon working.
        Health().TakeDamage(3);
        EXPECT_TRUE(Body().IsKinematic());
        EXPECT_TRUE(switcher.Enabled());

        Health().TakeDamage(7);
        // Strikes the dead player again: a second fall would double the speed checked below and
        // add another haptic.
        Health().TakeDamage(7);
        EXPECT_FALSE(Body().IsKinematic());
        // Read before any tick, so gravity has not yet changed the speed and the match can be
        // exact.
        EXPECT_EQ(Body().Velocity(), glm::vec3(0.f, c.upwardSpeed, 0.f));
        EXPECT_FALSE(switcher.Enabled());
        EXPECT_FALSE(rotator.Enabled());
        EXPECT_FALSE(rotator.Rotating());
        using engine::HapticImpact;
        EXPECT_EQ(std::vector<HapticImpact>(played.begin() + static_cast<long>(before), played.end()),
                  (std::vector<HapticImpact>{HapticImpact::Medium, HapticImpact::Medium, HapticImpact::Heavy}));

        // Physics takes it from there: up, then back down.
        Run(0.5f);
        // Without gravity the body would rise 5 or 3 units in half a second, so 0.5 leaves room
        // for the pull back down.
        EXPECT_GT(Body().transform().Position().y, 0.5f);
    }
}

}  // namespace
