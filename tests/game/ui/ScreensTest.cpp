/*
 * Moves the game's screens through UIScreenSwitcher and checks both the calls it makes and what a
 * player ends up seeing. Once Initialize has run, a test switches to a phase such as GameScreen or
 * WinScreen and lets time pass with Run so the tweens can play. Results are read from the scene's
 * objects: scales, anchored positions, alphas and active flags. The table of phases compares the
 * recorded events right after a call and the visible state after the tweens, while the single
 * tests probe moments in between.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UILoseScreen.h"
#include "game/ui/UIScreenSwitcher.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

class ScreensTest : public testing_support::ScreenFixture {
protected:
    UIScreenSwitcher& Switcher() { return Get<UIScreenSwitcher>(); }

    // Which screens a player sees, each read from what it moves.
    struct Seen {
        // All are bools in a fixed order, shared by Now, the braces of expected values and
        // PhaseCase::seen. The compiler cannot notice two swapped flags, so a new one must go to
        // the same place in each.
        bool start, upgrades, input, score, progress, powerUps, win, lose;
        bool operator==(const Seen&) const = default;
    };
    // The comparisons are exact, so a screen halfway through a tween counts as not shown; call
    // this when movement has ended. The score flag, for example, is true at x 0 and false at 300
    // or anywhere between.
    Seen Now() {
        return {TransformOf("StartText").LocalScale().x == 1.f,
                RectOf("UpgradesMenu").AnchoredPosition().x == 0.f,
                TransformOf("InputPanel").LocalScale().x == 1.f,
                RectOf("ScoreCounter").AnchoredPosition().x == 0.f,
                RectOf("ProgressView").AnchoredPosition().y == -10.f,
                TransformOf("PowerUpsBackground").LocalScale().x == 10.f,
                Find("NextLevelButton")->ActiveSelf(),
                On<engine::CanvasGroup>("LoseScreen").Alpha() == 1.f};
    }
};

// The same tap is made on both sides of Initialize, so the second one proves that the first missed
// because of the screens' state and not because of a wrong position.
TEST_F(ScreensTest, BeforeInitializeTheUiIsInvisibleAndItsButtonsDoNotReact) {
    testing_support::ClickCounter counter;
    On<engine::Button>("UpgradeButton").Click.Subscribe(&counter, &testing_support::ClickCounter::OnClick);
    auto& group = On<engine::CanvasGroup>("Screens");
    EXPECT_EQ(group.Alpha(), 0.f);
    TapOn("UpgradeButton");
    EXPECT_EQ(counter.clicks, 0);
    Switcher().Initialize();
    EXPECT_EQ(group.Alpha(), 1.f);
    TapOn("UpgradeButton");
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ScreensTest, TheSwitcherLaysTheScreensOutInItsOrderAndLeavesTheStartScreenAlone) {
    // Seven screens and no UIStartScreen. These events are already recorded when the test body
    // begins, before the switcher's own Initialize is called.
    const std::vector<std::string> expected = {
        "Screen.Initialize UIInputScreen",        "Screen.Initialize UIScoreScreen",
        "Screen.Initialize UIPowerUpsScreen",     "Screen.Initialize UIUpgradesScreen",
        "Screen.Initialize UIGameProgressScreen", "Screen.Initialize UIWinScreen",
        "Screen.Initialize UILoseScreen"};
    EXPECT_EQ(ScreenEvents(), expected);
    // Reading ScreenEvents also empties the record, so the next read holds the one event of this
    // call and none of the seven above.
    Switcher().Initialize();
    EXPECT_EQ(ScreenEvents(), std::vector<std::string>{"UIScreenSwitcher.Initialize Screens"});
    EXPECT_EQ(Now(), (Seen{true, true, false, true, false, false, false, false}))
        << "the menu phase: start, upgrades and score as laid out, the rest hidden";
}

struct PhaseCase {
    const char* name;
    // Run after Initialize to reach the phase the case starts from; an empty list starts from the
    // menu.
    std::vector<void (UIScreenSwitcher::*)()> before;
    void (UIScreenSwitcher::*operation)();
    // The whole record of the operation: the switcher's own entry first, then the screens it
    // calls. A missing, extra or swapped call fails the case.
    std::vector<std::string> events;
    // Start, upgrades, input, score, progress, power-ups, win, lose, once the tweens are over.
    std::array<bool, 8> seen;
};

class ScreensOfEachPhase : public ScreensTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(ScreensOfEachPhase, ShowAndHideTheirScreensInOrder) {
    const PhaseCase& c = GetParam();
    Switcher().Initialize();
    for (auto op : c.before) (Switcher().*op)();
    // Lets the preparation's tweens finish, so the operation under test starts from settled
    // screens.
    Run(2.f);
    // Throws away the preparation's events, which would otherwise stand ahead of those of
    // c.operation.
    ScreenEvents();
    (Switcher().*c.operation)();
    // Compared before any time passes, so the calls to the screens have to be made within the
    // operation itself.
    EXPECT_EQ(ScreenEvents(), c.events);
    Run(2.f);
    const Seen s = Now();
    // Spread into an array so that a failure prints readable flags; gtest has no printer for Seen.
    const std::array<bool, 8> seen = {s.start, s.upgrades, s.input, s.score, s.progress, s.powerUps, s.win, s.lose};
    EXPECT_EQ(seen, c.seen);
}

using S = UIScreenSwitcher;
// A screen that a case's events do not name keeps its earlier state. In PowerUpChoice, input and
// progress stay true because only the score is hidden. Lost has no hide for UIInputScreen: its
// input flag is false because DisableInputScreen ran in the preparation, whereas Won hides it once
// more. BackFromTheChoice expects exactly what Play does, so GameScreen must give the same result
// from the menu and from the choice.
INSTANTIATE_TEST_SUITE_P(
    Phases, ScreensOfEachPhase,
    ::testing::Values(
        PhaseCase{"Play", {}, &S::GameScreen,
                  {"UIScreenSwitcher.GameScreen Screens", "Screen.Hide UIStartScreen", "Screen.Hide UIUpgradesScreen",
                   "Screen.Hide UIPowerUpsScreen", "Screen.Show UIInputScreen", "Screen.ForceShow UIScoreScreen",
                   "Screen.Show UIGameProgressScreen"},
                  {false, false, true, true, true, false, false, false}},
        PhaseCase{"PowerUpChoice", {&S::GameScreen}, &S::PowerUpsScreen,
                  {"UIScreenSwitcher.PowerUpsScreen Screens", "Screen.ForceHide UIScoreScreen",
                   "Screen.Show UIPowerUpsScreen"},
                  {false, false, true, false, true, true, false, false}},
        PhaseCase{"BackFromTheChoice", {&S::GameScreen, &S::PowerUpsScreen}, &S::GameScreen,
                  {"UIScreenSwitcher.GameScreen Screens", "Screen.Hide UIStartScreen", "Screen.Hide UIUpgradesScreen",
                   "Screen.Hide UIPowerUpsScreen", "Screen.Show UIInputScreen", "Screen.ForceShow UIScoreScreen",
                   "Screen.Show UIGameProgressScreen"},
                  {false, false, true, true, true, false, false, false}},
        PhaseCase{"Decided", {&S::GameScreen}, &S::DisableInputScreen,
                  {"UIScreenSwitcher.DisableInputScreen Screens", "Screen.Hide UIInputScreen"},
                  {false, false, false, true, true, false, false, false}},
        PhaseCase{"Won", {&S::GameScreen, &S::DisableInputScreen}, &S::WinScreen,
                  {"UIScreenSwitcher.WinScreen Screens", "Screen.Hide UIInputScreen", "Screen.Hide UIPowerUpsScreen",
                   "Screen.Hide UIGameProgressScreen", "Screen.Hide UIScoreScreen", "Screen.Show UIWinScreen"},
                  {false, false, false, false, false, false, true, false}},
        PhaseCase{"Lost", {&S::GameScreen, &S::DisableInputScreen}, &S::LoseScreen,
                  {"UIScreenSwitcher.LoseScreen Screens", "Screen.Hide UIPowerUpsScreen",
                   "Screen.Hide UIGameProgressScreen", "Screen.Hide UIScoreScreen", "Screen.Show UILoseScreen"},
                  {false, false, false, false, false, false, false, true}}),
    [](const ::testing::TestParamInfo<PhaseCase>& p) { return std::string(p.param.name); });

TEST_F(ScreensTest, TheScoreCounterIsBackAtOnceAfterAPowerUpChoice) {
    Switcher().Initialize();
    Switcher().GameScreen();
    Run(1.f);
    // No Run separates this from the GameScreen call below, so both positions have to be set
    // directly; a tween would still show the old place.
    Switcher().PowerUpsScreen();
    EXPECT_EQ(RectOf("ScoreCounter").AnchoredPosition().x, 300.f) << "one width to the right, at once";
    Switcher().GameScreen();
    EXPECT_EQ(RectOf("ScoreCounter").AnchoredPosition().x, 0.f);
    EXPECT_FALSE(engine::Tweens::Of(context).IsTweening(RectOf("ScoreCounter")));
}

TEST_F(ScreensTest, ASlideOfTheScoreCounterIsStoppedByTheNextMove) {
    Switcher().Initialize();
    Switcher().WinScreen();  // slides the counter out over 0.3 s
    // A third of the slide has played, so about 0.2 s of it is left when the counter is moved by
    // force.
    Run(0.1f);
    Switcher().PowerUpsScreen();
    Switcher().GameScreen();
    // Longer than the rest of the slide: a tween still alive would have carried the counter out by
    // now.
    Run(0.5f);
    EXPECT_EQ(RectOf("ScoreCounter").AnchoredPosition().x, 0.f) << "the earlier slide does not pull it out again";
}

// Counted from WinScreen, the checks fall at 0.5, 0.98, 1.03, 1.08 and 1.38 s. The button is off
// at 0.98 and on at 1.03, which pins its appearance to the one-second mark; its punch is running
// at 1.08 and over by 1.38.
TEST_F(ScreensTest, TheWinButtonWaitsForTheTypedTextAndIsPunchedWhenItAppears) {
    Switcher().Initialize();
    auto& button = *Find("NextLevelButton");
    EXPECT_FALSE(button.ActiveSelf()) << "hidden from the start";
    Switcher().WinScreen();
    Run(0.5f);
    EXPECT_FALSE(button.ActiveSelf());
    const std::string half = On<engine::Text>("WinText").Content();
    EXPECT_FALSE(half.empty());
    EXPECT_LT(half.size(), std::string("Level Complete").size()) << "typed, not set";
    Run(0.48f);
    EXPECT_FALSE(button.ActiveSelf()) << "inactive for the whole first second";
    // The backdrop may reach 0.2 but not pass it; the small margin allows for float rounding.
    EXPECT_LE(On<engine::Image>("WinBackground").Alpha(), 0.2f + 1e-6f);
    Run(0.05f);
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_EQ(On<engine::Text>("WinText").Content(), "Level Complete");
    EXPECT_TRUE(On<engine::ParticleSystem>("WinEffect").IsPlaying());
    Run(0.05f);
    EXPECT_NE(button.transform().LocalScale().x, 1.f) << "the punch runs";
    Run(0.3f);
    EXPECT_EQ(button.transform().LocalScale(), glm::vec3(1.f)) << "and ends at rest";
    EXPECT_EQ(On<engine::Image>("WinBackground").Alpha(), 0.2f);
}

// The taps land 0.2, 0.4 and 0.6 s after LoseScreen and only the third counts, which places the
// change between the last two.
TEST_F(ScreensTest, TheLossScreenTakesNoTapForHalfASecondAndIsWhiteAgainAfterHide) {
    testing_support::ClickCounter counter;
    On<engine::Button>("RetryButton").Click.Subscribe(&counter, &testing_support::ClickCounter::OnClick);
    Switcher().Initialize();
    auto& group = On<engine::CanvasGroup>("LoseScreen");
    auto& text = On<engine::Text>("LoseText");
    Switcher().LoseScreen();
    EXPECT_TRUE(On<engine::ParticleSystem>("LoseEffect").IsPlaying());
    Run(0.2f);
    TapOn("RetryButton");
    Run(0.2f);
    TapOn("RetryButton");
    EXPECT_EQ(counter.clicks, 0) << "nothing on the screen takes a tap while it fades in";
    Run(0.2f);
    TapOn("RetryButton");
    EXPECT_EQ(counter.clicks, 1);
    Run(0.5f);
    EXPECT_EQ(text.Color(), glm::vec4(1.f, 0.f, 0.f, 1.f));
    // Called on the screen itself and checked with no time passing: colour, alpha and both input
    // flags have to be reset within Hide, or an invisible screen could still catch taps.
    On<UILoseScreen>("LoseScreen").Hide();
    EXPECT_EQ(text.Color(), glm::vec4(1.f));
    EXPECT_EQ(group.Alpha(), 0.f);
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(On<engine::ParticleSystem>("LoseEffect").IsEmitting());
    TapOn("RetryButton");
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ScreensTest, TheProgressBarWaitsOneHeightAboveItsPlace) {
    auto& view = RectOf("ProgressView");
    EXPECT_EQ(view.AnchoredPosition().y, 190.f) << "laid out at -10, 200 high";
    Switcher().Initialize();
    Switcher().GameScreen();
    // Midway, the bar must have left its waiting place, but the exact height is left open so the
    // easing can change.
    Run(0.25f);
    EXPECT_LT(view.AnchoredPosition().y, 190.f);
    Run(0.3f);
    EXPECT_EQ(view.AnchoredPosition().y, -10.f) << "in place after 0.5 s";
    Switcher().WinScreen();
    Run(0.55f);
    EXPECT_EQ(view.AnchoredPosition().y, 190.f);
}

// Taps pass from the start of the fade, not from its end: RaycastTarget is off as soon as
// GameScreen returns, while the background is still visible at 0.15 s. By 0.35 s the fade, the
// shrinking text and the sliding menu are all done.
TEST_F(ScreensTest, TheStartAndUpgradeScreensLetTapsThroughOnceHidden) {
    Switcher().Initialize();
    auto& background = On<engine::Image>("StartBackground");
    auto& menuBackground = On<engine::Image>("MenuBackground");
    Switcher().GameScreen();
    EXPECT_FALSE(background.RaycastTarget());
    EXPECT_EQ(menuBackground.Alpha(), 0.f) << "the menu's backdrop goes at once";
    Run(0.15f);
    EXPECT_GT(background.Alpha(), 0.f);
    EXPECT_LT(RectOf("UpgradesMenu").AnchoredPosition().x, 0.f);
    Run(0.2f);
    EXPECT_EQ(background.Alpha(), 0.f);
    EXPECT_EQ(TransformOf("StartText").LocalScale().x, 0.f);
    EXPECT_EQ(RectOf("UpgradesMenu").AnchoredPosition().x, -1080.f) << "one width to the left";
}

}  // namespace
