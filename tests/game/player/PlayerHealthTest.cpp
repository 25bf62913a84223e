/*
 * Checks how the player's health answers strikes, heals sent over the bus, a saved level and
 * upgrades. Most tests compare both the health and the exact ordered list of traced events, so an
 * extra, lost or swapped event fails as surely as a wrong number. The table tests load a new
 * player for each row, so no row starts with damage from the row before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/shared/SavedProgress.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using Trace = std::vector<std::string>;

const std::string Medium = "Haptics.Medium", Strike = "Audio.Strike", Heavy = "Haptics.Heavy",
                  TookDamage = "PlayerHealth.TookDamage", Dead = "PlayerHealth.Dead", TookHeal = "PlayerHealth.TookHeal",
                  HealthUpgrades = "PlayerHealth.HealthUpgrades";
// The fall brings the single ballista body back.
const std::string SingleBack = "WeaponSwitcher.SwitchOnSingle";

class PlayerHealthTest : public testing_support::PlayerFixture {};

// One row: the strikes are dealt in order to a player with 10 health, and events is the whole
// trace of all of them together.
struct StrikeCase {
    const char* name;
    std::vector<int> strikes;
    float after;
    Trace events;
};

TEST_F(PlayerHealthTest, StrikesLowerTheHealthUntilTheOneDeath) {
    // For {3, 20} the health goes 10 to 7, then 20 is more than the 7 left and it stops at 0.
    // Death adds its three events after the usual three of the killing strike, so a reported hit
    // comes before the death it causes.
    const StrikeCase cases[] = {
        {"a strike", {3}, 7, {Medium, Strike, TookDamage}},
        {"a strike of 0 is still felt and reported", {0}, 10, {Medium, Strike, TookDamage}},
        {"a strike of exactly the health kills", {10}, 0, {Medium, Strike, TookDamage, Dead, Heavy, SingleBack}},
        {"a strike larger than the health stops at 0", {3, 20}, 0, {Medium, Strike, TookDamage, Medium, Strike, TookDamage, Dead, Heavy, SingleBack}},
        {"a dead player feels nothing more", {10, 5, 0}, 0, {Medium, Strike, TookDamage, Dead, Heavy, SingleBack}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPlayer(10);
        for (int strike : c.strikes) Health().TakeDamage(strike);
        EXPECT_EQ(Health().CurrentHealth(), c.after);
        EXPECT_EQ(Events(), c.events);
    }
}

TEST_F(PlayerHealthTest, ANegativeStrikeThrowsAndChangesNothing) {
    LoadPlayer(10);
    // A plain try block is used so that the message can be compared too; FAIL is reached only when
    // the call returns.
    try {
        Health().TakeDamage(-1);
        FAIL() << "no error for a negative damage";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Dont heal me dude");
    }
    EXPECT_EQ(Health().CurrentHealth(), 10.f);
    // The empty list shows that the refusal comes before the haptics, the sound and the report.
    EXPECT_EQ(Events(), Trace{});
}

// A fifth of the maximum, rounded with halves to the even neighbour.
struct HealCase {
    const char* name;
    float maxHealth;
    int strike;
    float after;
};

TEST_F(PlayerHealthTest, AHealOnTheBusRestoresAFifthOfTheMaximum) {
    // Traced for the first row: 16 / 5 = 3.2 gives 3, and 16 - 10 + 3 = 9. The two half rows
    // belong together: 2.5 goes down to 2 and 3.5 up to 4, which neither always rounding halves up
    // nor always down would give.
    const HealCase cases[] = {
        {"3.2 rounds to 3", 16, 10, 9},
        {"2.5 rounds down to 2", 12.5f, 10, 4.5f},
        {"3.5 rounds up to 4", 17.5f, 10, 11.5f},
        {"never above the maximum", 16, 1, 16},
        {"at full health it stays full", 16, 0, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPlayer(c.maxHealth);
        if (c.strike) Health().TakeDamage(c.strike);
        // Drops the events of the preparing strike, so the list below holds the heal alone.
        trace.str("");
        BusHeal();
        EXPECT_EQ(Health().CurrentHealth(), c.after);
        // The heal is reported even in the row at full health, where the value does not move.
        EXPECT_EQ(Events(), (Trace{"Bus.Heal", TookHeal}));
    }
}

// A heal card tapped in the moment the level is lost.
TEST_F(PlayerHealthTest, AHealAfterDeathDoesNotBringThePlayerBack) {
    LoadPlayer(16);
    Health().TakeDamage(16);
    BusHeal();
    Health().TakeDamage(1);
    EXPECT_EQ(Health().CurrentHealth(), 0.f);
    EXPECT_EQ(Events(), (Trace{Medium, Strike, TookDamage, Dead, Heavy, SingleBack, "Bus.Heal"}));
}

// A heal that got through would add 3 and leave 9 instead of 6.
TEST_F(PlayerHealthTest, ADisabledHealthHearsNoHeal) {
    LoadPlayer(16);
    Health().TakeDamage(10);
    Health().SetEnabled(false);
    BusHeal();
    EXPECT_EQ(Health().CurrentHealth(), 6.f);
}

// The saved level comes from a file a player can edit.
struct LevelCase {
    const char* name;
    int32_t healthLevel;
    float maxHealth;
    float afterUpgrade;
};

TEST_F(PlayerHealthTest, TheSavedHealthLevelRaisesTheMaximumWithinSaneBounds) {
    constexpr float cap = PlayerHealth::MaxSaneHealth;
    // Each level is worth 3 points on top of the 10 loaded: level 2 gives 10 + 6 = 16, and one
    // more upgrade 19. For level 1000000000 the product is 3000000000, which in 32 bits would wrap
    // to -1294967296; the row expects the cap instead.
    const LevelCase cases[] = {
        {"level 0 keeps the designer's value", 0, 10, 13},
        {"level 2 adds 6", 2, 16, 19},
        {"a negative level counts as 0", -5, 10, 13},
        {"the lowest level counts as 0", std::numeric_limits<int32_t>::min(), 10, 13},
        {"a level whose 32-bit product would wrap negative", 1000000000, cap, cap},
        {"the highest level", std::numeric_limits<int32_t>::max(), cap, cap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is stored before the load, as the maximum checked right after loading already
        // includes it.
        services.prefs->SetInt("HealthLevel", c.healthLevel);
        LoadPlayer(10);
        EXPECT_EQ(Health().MaxHealth(), c.maxHealth);
        EXPECT_EQ(Health().CurrentHealth(), c.maxHealth);
        // A strike of one point still counts at the top.
        Health().TakeDamage(1);
        EXPECT_EQ(Health().CurrentHealth(), c.maxHealth - 1);
        Health().UpMaxHealth();
        EXPECT_EQ(Health().MaxHealth(), c.afterUpgrade);
        // The strike above left the health one below the maximum, so this also shows the refill,
        // even at the cap where the maximum itself cannot grow.
        EXPECT_EQ(Health().CurrentHealth(), c.afterUpgrade);
        EXPECT_EQ(SavedProgress::HealthLevel(), c.healthLevel) << "the save is left as it was";
    }
}

TEST_F(PlayerHealthTest, AnUpgradeWhileDamagedRefillsToTheNewMaximum) {
    LoadPlayer(10);
    Health().TakeDamage(4);
    trace.str("");
    Health().UpMaxHealth();
    Health().UpMaxHealth();
    // Two upgrades of 3 take 10 to 16. Adding the same 6 to the damaged health of 6 would give
    // only 12, so a current health of 16 proves a full refill, and the trace shows no separate
    // heal for it.
    EXPECT_EQ(Health().MaxHealth(), 16.f);
    EXPECT_EQ(Health().CurrentHealth(), 16.f);
    EXPECT_EQ(Events(), (Trace{HealthUpgrades, HealthUpgrades}));
}

}  // namespace
