/*
 * Drives the player's health in a loaded scene and reads the result off the bar's images. Saved
 * level, current health and maximum health meet in one formula: the fill is the bar length times
 * current over maximum health, where the length is 0.5 plus 0.1 per level, with the level held to
 * 0 through 5. The tests then check timing: which image moves at once, which one lags, and when
 * both agree. The level must be saved before the scene loads.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/Image.h"
#include "game/player/PlayerHealth.h"
#include "game/shared/EventManager.h"
#include "game/ui/UIPlayerHealthView.h"
#include "tests/game/flow/LevelFixture.h"
#include "tests/support/TestData.h"

namespace {

// The player (6 health of its own, 3 more per saved health level), its bar
// and the screen flash.
const std::string HealthLevel = testing_support::TestData("HealthBarLevel");

class HealthViewTest : public testing_support::LevelFixture {
protected:
    void Load(int healthLevel) {
        services.prefs->SetInt("HealthLevel", healthLevel);
        LoadScene(HealthLevel);
        context.Tick(Dt);  // the bar takes its length in its first frame
    }
    // Looks the object up afresh on each call, so it stays right after a test loads the scene
    // again. The name must belong to an object of the current scene that has an Image.
    engine::Image& ImageOf(const std::string& name) { return *Find(name)->GetComponent<engine::Image>(); }
    float Fill() { return ImageOf("Fill").FillAmount(); }
    float Trail() { return ImageOf("Damage").FillAmount(); }
    PlayerHealth& Health() { return Get<PlayerHealth>(); }
};

TEST_F(HealthViewTest, AtHealthLevelTwoTheBarIs07LongAndHalfTheHealthFills035) {
    Load(2);
    EXPECT_FLOAT_EQ(ImageOf("Background").FillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(Fill(), 0.7f);
    // Level 2 gives 6 + 2 * 3 = 12 health, so 6 damage leaves half: 0.7 * 6 / 12 = 0.35.
    Health().TakeDamage(6);
    ASSERT_EQ(Health().CurrentHealth(), 6.f);
    ASSERT_EQ(Health().MaxHealth(), 12.f);
    EXPECT_FLOAT_EQ(Fill(), 0.35f);
}

// Saved levels come from a file a player can edit.
TEST_F(HealthViewTest, TheBarLengthFollowsTheSavedLevelWithinItsLimits) {
    struct Case {
        int level;
        float length;
    };
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {{0, 0.5f}, {1, 0.6f}, {5, 1.f}, {-4, 0.5f}, {-2147483647 - 1, 0.5f}, {9, 1.f}, {INT_MAX, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        EXPECT_NEAR(ImageOf("Background").FillAmount(), c.length, 1e-6f);
        EXPECT_NEAR(Fill(), c.length, 1e-6f);
        // The cast drops the fraction: at level 1, 9 / 2 = 4.5 becomes 4 damage and 5 health is
        // left. The exact check below therefore works from the real health, not from half the
        // length.
        Health().TakeDamage(static_cast<int>(Health().MaxHealth() / 2.f));
        EXPECT_LT(Fill(), c.length) << "a damaged bar shows less than a full one";
        EXPECT_NEAR(Fill(), c.length * Health().CurrentHealth() / Health().MaxHealth(), 1e-6f);
    }
}

TEST_F(HealthViewTest, AStrikeSetsTheBarAtOnceAndTheTrailFollowsWithin03Seconds) {
    Load(0);
    Health().TakeDamage(3);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    EXPECT_FLOAT_EQ(Trail(), 0.5f) << "the trail starts where it was";
    Run(0.1f);
    EXPECT_NE(Trail(), 0.5f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Trail(), 0.25f);
}

TEST_F(HealthViewTest, AHealGrowsTheBarWithin03SecondsThenSnapsTheTrailToIt) {
    Load(0);
    Health().TakeDamage(4);
    Run(0.5f);
    // 2 of 6 health is left, a fill of 0.5 * 2 / 6 = 1/6. The heal brings it to 3, so the bar
    // heads for 0.25.
    EventManager::TriggerEvent(CustomEventType::Heal);
    ASSERT_EQ(Health().CurrentHealth(), 3.f);
    EXPECT_FLOAT_EQ(Trail(), 1.f / 6.f) << "the trail waits for the bar";
    Run(0.15f);
    EXPECT_FLOAT_EQ(Trail(), 1.f / 6.f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    EXPECT_FLOAT_EQ(Trail(), 0.25f);
}

TEST_F(HealthViewTest, AnUpgradeShowsALongerFullBar) {
    Load(1);
    Health().TakeDamage(5);
    services.prefs->SetInt("HealthLevel", 2);
    // The new level is saved first, as the bar is expected to show its length. The 5 damage is
    // gone too: all three images stand at 0.7.
    Health().UpMaxHealth();
    for (const char* image : {"Background", "Damage", "Fill"}) EXPECT_FLOAT_EQ(ImageOf(image).FillAmount(), 0.7f) << image;
}

TEST_F(HealthViewTest, HideAndShowSetTheAlphasAtOnce) {
    Load(0);
    auto& view = Get<UIPlayerHealthView>();
    // No frame runs between these calls and the checks, so a fade spread over frames would fail
    // here.
    view.Hide();
    for (const char* image : {"Background", "Damage", "Fill"}) EXPECT_EQ(ImageOf(image).Alpha(), 0.f) << image;
    view.Show();
    EXPECT_EQ(ImageOf("Background").Alpha(), 0.5f);
    EXPECT_EQ(ImageOf("Damage").Alpha(), 1.f);
    EXPECT_EQ(ImageOf("Fill").Alpha(), 1.f);
}

TEST_F(HealthViewTest, StrikesInQuickSuccessionRestartTheFlashWhichNeverPassesAPeakOf01) {
    Load(0);
    auto& flash = ImageOf("Flash");
    float peak = 0.f;
    Health().TakeDamage(1);
    for (int frame = 0; frame < 30; ++frame) {
        // Two strikes on neighbouring frames land while the first flash may still be showing. With
        // the opening one they cost 3 of 6 health, so the player lives through the test.
        if (frame == 3 || frame == 4) Health().TakeDamage(1);
        context.Tick(Dt);
        peak = std::max(peak, flash.Alpha());
        ASSERT_LE(flash.Alpha(), 0.1f + 1e-6f) << "frame " << frame;
    }
    EXPECT_NEAR(peak, 0.1f, 1e-6f);
    EXPECT_EQ(flash.Alpha(), 0.f) << "back at rest";
    EXPECT_EQ(flash.Color().x, 1.f) << "the colour is the designer's";
}

}  // namespace
