/*
 * The tests play the small level through its phases, from intro and menu to play and then a win or
 * a loss, by letting time run and raising events. A win is forced through the enemies list's event
 * and a loss through heavy damage to the player. The time scale shows whether the game is paused
 * for the power-up cards. Much of the checking concerns order: a chest, a pick and the end of the
 * level can come in different sequences, and the result has to hold in each.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerHealth.h"
#include "game/rewards/RewardsSpawner.h"
#include "game/shared/EventManager.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesWawes.h"
#include "game/ui/UIScreenSwitcher.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/flow/LevelFixture.h"

namespace {

class GameTest : public testing_support::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Gives each test a fresh level; tests that loop over cases load it again so that no phase
        // carries over.
        LoadScene(testing_support::SmallLevel);
    }
    // Reads 0 while the game is paused and 1 while it runs.
    float Scale() { return context.time().TimeScale(); }
    // Sends the event straight to the bus, so no chest object is needed in the level.
    void OpenChest() { EventManager::TriggerEvent(CustomEventType::ChestOpen); }
    void ChoosePowerUp() { EventManager::TriggerEvent(CustomEventType::PowerUpSelected); }
};

TEST_F(GameTest, IntroThenMenuThenPlay) {
    auto& game = Get<Game>();
    EXPECT_EQ(game.CurrentPhase(), Game::Phase::Intro);
    // Just over one second, by which time the intro must have given way to the menu.
    Run(1.05f);
    EXPECT_EQ(game.CurrentPhase(), Game::Phase::UpgradeMenu);
    EXPECT_EQ(Get<UIScreenSwitcher>().GetComponent<engine::CanvasGroup>()->Alpha(), 1.f);
    StartPlaying();
    EXPECT_TRUE(Get<EnemiesWawes>().WaveRunning());
    EXPECT_TRUE(Get<RewardsSpawner>().Enabled());
}

TEST_F(GameTest, TapsInTheFirstTwoSecondsAreIgnoredAndTheStartComesOnce) {
    int started = 0;
    // Subscribe takes an object and a member function, so a small counter type stands in for a
    // plain lambda.
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&started};
    Get<GameStarter>().GameStarted.Subscribe(&counter, &Counter::On);
    // Each tap costs one frame as well. The second lands on frame 60 + 1 + 57 + 1 = 119, or 1.98
    // s, just inside the two seconds; the third comes at frame 126, or 2.1 s.
    Run(1.f);
    Tap();
    Run(0.95f);
    Tap();
    EXPECT_EQ(started, 0);
    Run(0.1f);
    Tap();
    // A tap right behind the accepted one, and another a second later, must not start the game
    // again.
    Tap();
    Run(1.f);
    Tap();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Get<GameStarter>().Enabled()) << "the starter switches itself off";
}

TEST_F(GameTest, PowerUpChosenBeforeThePauseCancelsIt) {
    StartPlaying();
    OpenChest();
    // Earlier than the 0.55 s at which the pause would set in, so the choice has to call off a
    // pause that is still pending.
    Run(0.3f);
    ChoosePowerUp();
    // Runs well past the moment of the pause to show that it does not arrive late.
    Run(1.f);
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_EQ(Get<Game>().CurrentPhase(), Game::Phase::Playing);
}

TEST_F(GameTest, PowerUpChosenAfterThePauseResumesAndASecondChestPausesAgain) {
    StartPlaying();
    OpenChest();
    Run(0.5f);
    EXPECT_EQ(Scale(), 1.f) << "the pause waits for the cards (0.55 s)";
    Run(0.1f);
    EXPECT_EQ(Scale(), 0.f);
    // The pause has no time limit: three seconds of ticks do not end it.
    Run(3.f);
    EXPECT_EQ(Scale(), 0.f);
    ChoosePowerUp();
    // The time scale is back at once, with no frame run since the choice.
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_TRUE(InputShown()) << "the game screens come back";
    // The second chest needs the full delay again, which shows that the first round left nothing
    // pending or blocked.
    OpenChest();
    Run(0.6f);
    EXPECT_EQ(Scale(), 0.f);
}

TEST_F(GameTest, ChestAfterTheEndChangesNothing) {
    for (bool win : {true, false}) {
        LoadScene(testing_support::SmallLevel);
        StartPlaying();
        if (win) Get<EnemiesList>().NoMoreEnemies.Raise();
        else Get<PlayerHealth>().TakeDamage(1000);
        // Noted before the chest, so the same comparison serves both the win and the loss.
        const auto phase = Get<Game>().CurrentPhase();
        OpenChest();
        // Longer than the 0.55 s delay, so a pause set off by this chest would show up in the time
        // scale.
        Run(1.f);
        EXPECT_EQ(Scale(), 1.f);
        EXPECT_EQ(Get<Game>().CurrentPhase(), phase);
    }
}

TEST_F(GameTest, LastKillAfterTheLossDoesNotWin) {
    StartPlaying();
    Get<PlayerHealth>().TakeDamage(1000);
    // The very event that wins the level in the other tests; coming after the loss, it must not
    // change the phase.
    Get<EnemiesList>().NoMoreEnemies.Raise();
    Run(3.f);
    EXPECT_EQ(Get<Game>().CurrentPhase(), Game::Phase::Lost);
    EXPECT_FALSE(Get<EnemiesWawes>().WaveRunning());
}

TEST_F(GameTest, WinAndLossTakeTheInputAway) {
    struct Case {
        bool win;
        Game::Phase phase;
    };
    const Case cases[] = {{true, Game::Phase::Won}, {false, Game::Phase::Lost}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.win ? "win" : "loss");
        LoadScene(testing_support::SmallLevel);
        StartPlaying();
        EXPECT_TRUE(InputShown());
        if (c.win) Get<EnemiesList>().NoMoreEnemies.Raise();
        else Get<PlayerHealth>().TakeDamage(1000);
        // Checked with no frame in between: the input goes away in the same call that decides the
        // level.
        EXPECT_FALSE(InputShown());
        EXPECT_EQ(Get<Game>().CurrentPhase(), c.phase);
    }
}

// A level decided while the cards come in (before the pause) must not freeze
// over its end screen, nor bring the fire input back when a card is picked.
TEST_F(GameTest, LevelDecidedBeforeThePauseEndsRunningOnItsOwnScreen) {
    struct Case {
        bool win;
        bool pickBeforeTheEndScreen;
    };
    // Win and loss, each with the card picked either before or after the end screen has come in.
    const Case cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "win" : "loss") + (c.pickBeforeTheEndScreen ? ", early pick" : ", late pick"));
        LoadScene(testing_support::SmallLevel);
        StartPlaying();
        const auto ownShown = [&] { return c.win ? WinShown() : LoseShown(); };
        const auto otherShown = [&] { return c.win ? LoseShown() : WinShown(); };
        OpenChest();
        // The cards are still coming in at 0.3 s, so the level is decided while the pause is
        // pending.
        Run(0.3f);
        if (c.win) Get<EnemiesList>().NoMoreEnemies.Raise();
        else Get<PlayerHealth>().TakeDamage(1000);
        if (c.pickBeforeTheEndScreen) {
            // Brings the time since the chest to 0.8 s, past the point where the pause would have
            // fallen, before the early pick is made.
            Run(0.5f);
            ChoosePowerUp();
        }
        // Enough time for the end screen to appear, provided time has not been frozen.
        Run(2.5f);
        EXPECT_EQ(Scale(), 1.f);
        EXPECT_TRUE(ownShown());
        EXPECT_FALSE(otherShown());
        EXPECT_FALSE(InputShown());
        // Picked with the end screen up. In the early-pick cases this is the second choice, and it
        // must be just as harmless.
        ChoosePowerUp();
        Run(1.f);
        EXPECT_EQ(Scale(), 1.f);
        EXPECT_TRUE(ownShown());
        EXPECT_FALSE(InputShown()) << "a pick after the end leaves the input away";
        EXPECT_EQ(Get<Game>().CurrentPhase(), c.win ? Game::Phase::Won : Game::Phase::Lost);
    }
}

}  // namespace
