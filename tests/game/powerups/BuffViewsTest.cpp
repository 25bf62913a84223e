/*
 * Checks the arrows and weapon buff panels on their own, driving the two views directly instead of
 * through game events. Each test starts or changes a buff, lets game time pass with Run(), and
 * reads position, text, colour and scale back through the fixture. The run lengths follow the
 * animations: a slide takes 0.3 s and a count-down shows its new number after 0.3 s. Where an
 * animation must be over and not just about to end, one extra frame, Dt, is added.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/flow/LevelFixture.h"
#include "tests/game/powerups/BuffPanelsFixture.h"

namespace {

class BuffViewsTest : public testing_support::BuffPanelsFixture<testing_support::LevelFixture> {
protected:
    // The canvas text is a single object, so it is wrapped in an objects array to make a complete
    // level. The base SetUp comes first because it prepares what LoadScene works on.
    void SetUp() override {
        BuffPanelsFixture::SetUp();
        LoadScene(R"({"objects": [)" + testing_support::BuffPanelsCanvas() + "]}");
    }
    // An empty text counts as a failure, as find_first_not_of alone would accept it.
    static bool AllDigits(const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    }
};

TEST_F(BuffViewsTest, PanelsWaitOneWidthLeftOfTheirPlace) {
    EXPECT_EQ(X("ArrowsPanel"), ArrowsOut);
    EXPECT_EQ(Y("ArrowsPanel"), -400.f) << "the height is kept";
    EXPECT_EQ(X("WeaponPanel"), WeaponOut);
    EXPECT_EQ(Y("WeaponPanel"), -560.f);
}

// 5 volleys: 5 at once, then 4 .. 0, each with a red flash and a punch;
// the panel leaves only after the 0 has been shown.
TEST_F(BuffViewsTest, ArrowsPanelCountsTheBuffedVolleysDown) {
    Arrows().ShowIceArrowsBuffCounter(5);
    EXPECT_EQ(Picture(), "Hud.IceArrow");
    EXPECT_EQ(Counter().Content(), "5") << "at once";
    Run(0.3f);
    EXPECT_EQ(X("ArrowsPanel"), ArrowsIn);
    for (int left = 4; left >= 0; --left) {
        SCOPED_TRACE(left);
        // Timeline from this call: punched at 0.1 s, full red at 0.15 s, new number and normal
        // scale at 0.3 s, white again by 0.45 s plus a frame.
        Arrows().DecreaseCounter(left);
        Run(0.1f);
        EXPECT_NE(CounterScale(), 1.f) << "punched";
        // Which number stands here is left open; it only has to be a whole one, without sign or
        // other characters.
        EXPECT_TRUE(AllDigits(Counter().Content())) << Counter().Content();
        Run(0.05f);
        EXPECT_EQ(Counter().Color(), Red) << "the flash peaks at half the animation";
        Run(0.15f);
        EXPECT_EQ(Counter().Content(), std::to_string(left));
        EXPECT_EQ(CounterScale(), 1.f);
        EXPECT_NE(Counter().Color(), White) << "still on the way back to white";
        EXPECT_EQ(X("ArrowsPanel"), ArrowsIn) << "nothing leaves during the animation";
        Run(0.15f + Dt);
        EXPECT_EQ(Counter().Color(), White);
        // For 0 the position is not checked at this point, because the panel may already be
        // sliding out.
        if (left > 0) {
            EXPECT_EQ(X("ArrowsPanel"), ArrowsIn);
        }
    }
    Run(0.3f);
    EXPECT_EQ(X("ArrowsPanel"), ArrowsOut);
    EXPECT_EQ(Counter().Content(), "0");
}

// A new buff mid count-down changes the picture and the number at once and
// leaves no count-down behind.
TEST_F(BuffViewsTest, ANewArrowsBuffResetsThePanelAtOnce) {
    Arrows().ShowIceArrowsBuffCounter(2);
    Run(0.4f);
    Arrows().DecreaseCounter(1);
    // Stops inside the 0.3 s count-down to 1, so that the new buff has something unfinished to
    // cancel.
    Run(0.1f);
    Arrows().ShowFireArrowsBuffCounter(3);
    EXPECT_EQ(Picture(), "Hud.FireArrow");
    EXPECT_EQ(Counter().Content(), "3");
    EXPECT_EQ(Counter().Color(), White);
    EXPECT_EQ(CounterScale(), 1.f);
    // Long enough for the cancelled count-down to have written its 1, had it survived.
    Run(1.f);
    EXPECT_EQ(Counter().Content(), "3");
    EXPECT_EQ(Counter().Color(), White);
    EXPECT_EQ(X("ArrowsPanel"), ArrowsIn);
}

// The last buffed volley just before a chest pause: its count-down to 0 is
// frozen with the game; a fresh buff picked in the pause must not be
// overwritten by that 0 nor slid out when time runs again.
TEST_F(BuffViewsTest, ACountDownFrozenByThePauseCannotEndTheNextBuff) {
    // All three moments lie before the 0.3 s at which the number changes: right at the shot,
    // during the punch, and just before the change.
    for (const float sinceShot : {0.f, 0.1f, 0.28f}) {
        SCOPED_TRACE(sinceShot);
        Arrows().ShowIceArrowsBuffCounter(1);
        Run(0.4f);
        Arrows().DecreaseCounter(0);
        Run(sinceShot);
        context.time().SetTimeScale(0.f);
        // With a time scale of 0 these frames pass without moving the count-down on.
        Run(0.5f);
        Arrows().ShowFireArrowsBuffCounter(3);
        Run(0.5f);
        context.time().SetTimeScale(1.f);
        // One second covers the rest of the old count-down and a slide out, so a leftover of
        // either would show in the checks below.
        Run(1.f);
        EXPECT_EQ(Counter().Content(), "3");
        EXPECT_EQ(Counter().Color(), White);
        EXPECT_EQ(CounterScale(), 1.f);
        EXPECT_EQ(X("ArrowsPanel"), ArrowsIn);
        // Puts the panel back to its hidden place so that the next case starts without the fire
        // buff.
        Arrows().ForceHide();
    }
}

TEST_F(BuffViewsTest, WeaponTimeIsRoundedHalvesToEven) {
    // Ties go to the even neighbour: 4.5 gives 4 and 3.5 gives 4, while 4.51 gives 5. The values
    // just below zero make sure that the text is "0" and not "-0".
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{5.f, "5"}, {4.5f, "4"}, {4.49f, "4"}, {4.51f, "5"}, {3.5f, "4"}, {2.5f, "2"}, {1.5f, "2"},
                 {0.5f, "0"}, {0.4f, "0"},  {0.f, "0"},   {-0.01f, "0"}, {-0.5f, "0"}, {12.5f, "12"}};
    for (const auto& c : cases) EXPECT_EQ(WeaponBuffView::Rounded(c.seconds), c.shown) << c.seconds;
}

TEST_F(BuffViewsTest, WeaponPanelCountsTheSecondsDownTurningRed) {
    Weapon().Show(5.f);
    EXPECT_EQ(Timer().Content(), "5");
    EXPECT_EQ(Timer().Color(), White);
    Run(0.3f);
    EXPECT_EQ(X("WeaponPanel"), WeaponIn);
    // Brings the total to 0.5 s and one frame, so slightly less than 4.5 s is left and the result
    // does not hang on an exact tie.
    Run(0.2f + Dt);
    EXPECT_EQ(Timer().Content(), "4") << "4.5 left shows 4";
    Run(2.f);
    EXPECT_EQ(Timer().Content(), "2");
    const glm::vec4 halfway = Timer().Color();
    // About 2.5 of 5 s have passed, so green has fallen from 1 to about 0.5. The tolerance of 0.02
    // equals 0.1 s of the fade and absorbs the extra frame.
    EXPECT_NEAR(halfway.y, 0.5f, 0.02f) << "linear from white to red";
    EXPECT_EQ(halfway.x, 1.f);
    Run(2.f);
    EXPECT_EQ(Timer().Content(), "0") << "the last half second";
    EXPECT_EQ(X("WeaponPanel"), WeaponIn);
    Run(0.5f);
    EXPECT_EQ(Timer().Color(), Red) << "full red as the time runs out";
    EXPECT_EQ(Timer().Content(), "0");
    Run(0.3f + Dt);
    EXPECT_EQ(X("WeaponPanel"), WeaponOut);
}

TEST_F(BuffViewsTest, ASecondDoubleBallistaRestartsFromFullAndWhite) {
    Weapon().Show(5.f);
    Run(3.f);
    ASSERT_NE(Timer().Color(), White);
    Weapon().Show(5.f);
    EXPECT_EQ(Timer().Content(), "5");
    EXPECT_EQ(Timer().Color(), White);
    // The first buff would have ended 2 s after the restart; at 4.8 s the second still has 0.2 s
    // to go.
    Run(4.8f);
    EXPECT_EQ(X("WeaponPanel"), WeaponIn) << "the first buff's end is gone";
    EXPECT_NE(Timer().Color(), Red);
    // 5.4 s since the restart, which is past the 5 s of the buff plus the 0.3 s slide.
    Run(0.6f);
    EXPECT_EQ(X("WeaponPanel"), WeaponOut);
}

TEST_F(BuffViewsTest, ForceHideJumpsOffWhateverThePanelsWereDoing) {
    Arrows().ShowIceArrowsBuffCounter(3);
    Weapon().Show(5.f);
    // Both panels are still sliding in at this moment, so the hide has to interrupt a movement.
    Run(0.1f);
    Arrows().ForceHide();
    Weapon().ForceHide();
    EXPECT_EQ(X("ArrowsPanel"), ArrowsOut);
    EXPECT_EQ(X("WeaponPanel"), WeaponOut);
    const glm::vec4 colour = Timer().Color();
    // A slide or fade that had only been covered up would move the panel or change the colour
    // during this time.
    Run(0.5f);
    EXPECT_EQ(X("ArrowsPanel"), ArrowsOut);
    EXPECT_EQ(X("WeaponPanel"), WeaponOut);
    EXPECT_EQ(Timer().Color(), colour) << "the colour stops where it is";
}

}  // namespace
