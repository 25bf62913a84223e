/*
 * Raises power-up events and fires shots in a full weapon level, then reads the panels' pictures,
 * numbers and positions. SetUp joins the weapon's level and the panels' canvas into one scene, so
 * the view refers to the real buffers by id. Game time moves through Run, which the tests use to
 * stop before, during or after a panel's slide.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/powerups/PowerUpsView.h"
#include "game/shared/EventManager.h"
#include "tests/game/powerups/BuffPanelsFixture.h"
#include "tests/game/weapon/BuffFixture.h"

namespace {

// The panels wired to the real buffs on the shooter's object: a pick on the
// bus reaches a panel through the buffer, and shots count it down.
class PowerUpsViewTest : public testing_support::BuffPanelsFixture<testing_support::BuffFixture> {
protected:
    void SetUp() override {
        BuffPanelsFixture::SetUp();
        // The weapon's level with the panels' canvas added as its last object.
        std::string level = testing_support::BuffLevel();
        // The last ] in the weapon's level has to be the one closing its object list; the canvas
        // goes in just before it, with a leading comma to follow the existing last object.
        level.insert(level.rfind(']'), ",\n" + testing_support::BuffPanelsCanvas(R"(, {"type": "PowerUpsView",
             "_projectilesBuffer": {"ref": "weapon"}, "_weaponBuffer": {"ref": "weapon"},
             "_arrowsBuffView": {"ref": "arrowsPanel"}, "_weaponBuffView": {"ref": "weaponPanel"}})"));
        LoadScene(level, R"({"Wall": 8, "Enemy": 9})");
        StartGame();
    }
    PowerUpsView& View() { return On<PowerUpsView>("Buffs"); }
    float Alpha() { return On<engine::CanvasGroup>("Buffs").Alpha(); }
    // Each shot also spends half a second of game time, so five of them take 2.5 seconds.
    void Shoot() {
        Tap();
        Run(0.5f);
    }
};

TEST_F(PowerUpsViewTest, AnArrowsBuffShowsItsKindAndCountsTheShotsDown) {
    EventManager::TriggerEvent(CustomEventType::IceArrows);
    EXPECT_EQ(Picture(), "Hud.IceArrow");
    EXPECT_EQ(Counter().Content(), "5");
    Run(0.3f);
    EXPECT_EQ(X("ArrowsPanel"), ArrowsIn);
    Shoot();
    EXPECT_EQ(Counter().Content(), "4");
    // Picked with 4 ice arrows left, the fire buff replaces them: the counter goes back to 5, not
    // up to 9.
    EventManager::TriggerEvent(CustomEventType::FireArrows);
    EXPECT_EQ(Picture(), "Hud.FireArrow");
    EXPECT_EQ(Counter().Content(), "5");
    for (int shot = 0; shot < 5; ++shot) Shoot();
    EXPECT_EQ(Counter().Content(), "0");
    // The count is already 0, but the panel needs this time to slide out before its position is
    // compared.
    Run(0.3f);
    EXPECT_EQ(X("ArrowsPanel"), ArrowsOut);
}

TEST_F(PowerUpsViewTest, TheDoubleBallistaShowsItsBuffTime) {
    EventManager::TriggerEvent(CustomEventType::DoubleWeapon);
    EXPECT_EQ(Timer().Content(), "5");
    // The 5 seconds of the buff, then 0.3 for the slide out, and one more frame as a margin.
    Run(5.f + 0.3f + Dt);
    EXPECT_EQ(X("WeaponPanel"), WeaponOut);
}

// The power-up screen takes the group away; the panels keep running unseen.
TEST_F(PowerUpsViewTest, HideAllAndShowAllSetTheGroupsAlphaOnly) {
    EventManager::TriggerEvent(CustomEventType::DoubleWeapon);
    View().HideAll();
    EXPECT_EQ(Alpha(), 0.f);
    Run(2.f);
    // Two of the five seconds passed while the group was unseen, so 3 proves that the timer did
    // not pause.
    EXPECT_EQ(Timer().Content(), "3");
    EXPECT_EQ(X("WeaponPanel"), WeaponIn);
    View().ShowAll();
    EXPECT_EQ(Alpha(), 1.f);
}

TEST_F(PowerUpsViewTest, ForceHideAllTakesBothPanelsOffAtOnce) {
    EventManager::TriggerEvent(CustomEventType::IceArrows);
    EventManager::TriggerEvent(CustomEventType::DoubleWeapon);
    // Shorter than the 0.3 seconds the other tests allow for a slide, so the panels are caught
    // partway in.
    Run(0.1f);
    View().ForceHideAll();
    EXPECT_EQ(X("ArrowsPanel"), ArrowsOut);
    EXPECT_EQ(X("WeaponPanel"), WeaponOut);
    // A slide left running would pull a panel back in during this second.
    Run(1.f);
    EXPECT_EQ(X("ArrowsPanel"), ArrowsOut);
    EXPECT_EQ(X("WeaponPanel"), WeaponOut);
}

}  // namespace
