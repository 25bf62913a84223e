/*
 * Checks the chest's timed showing from outside: a test enables it, runs frames, and reads the
 * body's scale, the lid's blend shape, the particle effects and the times of bus events in the
 * trace. Enabling starts the opening, and a power-up choice starts the closing, which ends with
 * the chest disabled. Times are compared in game time, so a pause does not count.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/shared/EventManager.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

class ChestTest : public testing_support::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        LoadRewards();
        // Drops what loading wrote, so counts and times cover the test's own events only.
        traceOut.str("");
    }
    engine::GameObject& Body() { return *Find("Body"); }
    // Blend shape 0 is the lid: weight 0 is closed, 100 fully open.
    float Lid() { return Body().GetComponent<engine::SkinnedMeshRenderer>()->GetBlendShapeWeight(0); }
    void SetLid(float w) { Body().GetComponent<engine::SkinnedMeshRenderer>()->SetBlendShapeWeight(0, w); }
    bool Playing(const char* effect) { return Find(effect)->GetComponent<engine::ParticleSystem>()->IsPlaying(); }
    void Picked() { EventManager::TriggerEvent(CustomEventType::PowerUpSelected); }
    // Enables the chest and returns the game time it happened at.
    double Open() {
        TheChest().SetEnabled(true);
        return context.time().GameTime();
    }
};

constexpr double Frame = 1.0 / 60.0;

TEST_F(ChestTest, SpringsUpOpensAndRaisesChestOpenNineTenthsOfASecondAfterEnabling) {
    const double start = Open();
    EXPECT_TRUE(Body().ActiveSelf());
    EXPECT_TRUE(Playing("ShowEffect"));
    Run(0.4f);
    EXPECT_EQ(Body().transform().LocalScale(), glm::vec3(1.5f)) << "back to its own scale after the punch";
    EXPECT_NEAR(Body().transform().EulerAngles().y, 0.f, 1e-2f) << "one full turn";
    // The extra frame carries the clock to about 0.617 s, past the 0.6 s mark even if summed frame
    // times fall slightly short.
    Run(0.2f + static_cast<float>(Frame));
    EXPECT_EQ(Lid(), 100.f) << "the lid is open 0.6 s after the enabling";
    EXPECT_FALSE(Playing("ShowEffect"));
    EXPECT_TRUE(Playing("OpenEffect"));
    EXPECT_EQ(Count("Bus.ChestOpen"), 0u);
    Run(0.4f);
    const auto opened = Times("Bus.ChestOpen");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NEAR(opened[0] - start, 0.9, 2 * Frame);
    Run(5.f);
    EXPECT_EQ(Count("Bus.ChestOpen"), 1u) << "once per showing";
    EXPECT_TRUE(Playing("OpenEffect")) << "without a choice the chest stays open";
}

TEST_F(ChestTest, AfterTheChoiceItClosesShrinksAndSwitchesOffSevenTenthsLater) {
    Open();
    Run(1.f);
    Picked();
    EXPECT_FALSE(Playing("OpenEffect"));
    Run(0.2f + static_cast<float>(Frame));
    EXPECT_EQ(Lid(), 0.f);
    EXPECT_TRUE(Body().ActiveSelf());
    // About 0.717 s have now passed since the choice, just over the 0.7 s the closing takes.
    Run(0.5f);
    EXPECT_FALSE(Body().ActiveSelf());
    EXPECT_FALSE(TheChest().Enabled());
    EXPECT_TRUE(Playing("HideEffect"));
    Picked();
    Run(1.f);
    EXPECT_EQ(Lid(), 0.f);
    EXPECT_FALSE(Body().ActiveSelf()) << "a choice while the chest is off does nothing to it";
}

TEST_F(ChestTest, EveryShowingStartsFromTheScaleFoundAtCreation) {
    Open();
    Run(1.f);
    Picked();
    Run(1.f);
    ASSERT_FALSE(TheChest().Enabled());
    Open();
    // No frame runs between enabling and this check, so the scale must be restored by the enabling
    // itself.
    EXPECT_EQ(Body().transform().LocalScale(), glm::vec3(1.5f)) << "not the 0 it shrank to";
    Run(1.f);
    EXPECT_EQ(Count("Bus.ChestOpen"), 2u);
}

TEST_F(ChestTest, EnablingAnOpenChestAgainDoesNotRestartTheShowing) {
    const double start = Open();
    Run(0.5f);
    // A restart here would move the event to 0.5 + 0.9 = 1.4 s, still inside the 1.5 s run, so the
    // time check below would catch it.
    TheChest().SetEnabled(true);
    Run(1.f);
    const auto opened = Times("Bus.ChestOpen");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NEAR(opened[0] - start, 0.9, 2 * Frame);
}

TEST_F(ChestTest, TheLidMovesFromTheWeightItHasNow) {
    Open();
    Run(1.f);
    // Closing takes 0.2 s, so 0.1 s is half of it: 50 falls to 25, while a lid starting from a
    // fixed 100 would be at 50.
    SetLid(50.f);
    Picked();
    Run(0.1f);
    EXPECT_NEAR(Lid(), 25.f, 1.f) << "halfway from 50 to 0";
}

TEST_F(ChestTest, ThePauseHoldsTheShowing) {
    const double start = Open();
    Run(0.3f);
    context.time().SetTimeScale(0.f);
    // Only 0.6 s of the showing is left, so these 2 s would raise the event if the pause did not
    // hold it.
    Run(2.f);
    EXPECT_EQ(Count("Bus.ChestOpen"), 0u);
    context.time().SetTimeScale(1.f);
    Run(1.f);
    const auto opened = Times("Bus.ChestOpen");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NEAR(opened[0] - start, 0.9, 2 * Frame) << "0.9 s of game time";
}

}  // namespace
