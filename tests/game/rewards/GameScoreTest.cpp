/*
 * Checks the running score: where it starts, how coins raise it and purchases lower it, when the
 * total is saved and how the counter shows each change. Coins come in as bus events, while
 * purchases are direct calls on the score. The number changes at once and the counter text catches
 * up over the next frames. A test that needs a saved total writes it before loading the level,
 * because the score reads it as it starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/Text.h"
#include "game/rewards/UIScoreView.h"
#include "game/shared/EventManager.h"
#include "game/shared/SavedProgress.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();

class GameScoreTest : public testing_support::RewardsFixture {
protected:
    engine::Text& Counter() { return *Find("ScoreCounter")->GetComponent<engine::Text>(); }
    // Raises the same event as an arriving coin, without payload, so these tests need no kill and
    // no flight.
    void Coin() { EventManager::TriggerEvent(CustomEventType::AddScore); }
};

struct StartCase {
    const char* name;
    bool saved;
    // Serves as both the saved value and the expected score; with nothing saved it has to be 0,
    // the score of a fresh start.
    int32_t total;
    const char* shown;
};

class ScoreStartTest : public GameScoreTest, public testing::WithParamInterface<StartCase> {};

TEST_P(ScoreStartTest, StartsFromTheSavedTotalShownAtOnce) {
    const auto& c = GetParam();
    if (c.saved) SavedProgress::TotalScore(c.total);
    LoadRewards();
    EXPECT_EQ(Score().CurrentScore(), c.total);
    EXPECT_EQ(Counter().Content(), c.shown) << "no animation: the number is there before any frame";
    // Taking over the saved total does not count as a change.
    EXPECT_EQ(Count("GameScore.ScoreChanged"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Saves, ScoreStartTest,
                         testing::Values(StartCase{"NothingSaved", false, 0, "0"}, StartCase{"ASavedTotal", true, 1250, "1250"},
                                         StartCase{"ANegativeSave", true, -7, "-7"}),
                         testing_support::CaseName<StartCase>);

// Coins add without saving; purchases subtract, save and tell the shop; both
// stop at the ends of the 32-bit range instead of wrapping.
struct ChangeCase {
    const char* name;
    int32_t start;
    int coins;
    int32_t price;  // 0: no purchase
    int32_t after;
    // Without a purchase this equals `start`, since coins alone write nothing.
    int32_t savedAfter;
    size_t changed;
};

class ScoreChangeTest : public GameScoreTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ScoreChangeTest, AdditionsAndPurchasesWithTheirSaves) {
    const auto& c = GetParam();
    SavedProgress::TotalScore(c.start);
    LoadRewards();
    // Drops what was traced while seeding the save and loading, so the counts below cover only the
    // coins and the purchase.
    traceOut.str("");
    // Coins go first: in the third case 5 + 2 = 7 pays the price of 7 exactly and leaves 0, which
    // is also what gets saved.
    for (int i = 0; i < c.coins; ++i) Coin();
    if (c.price) Score().DecreaseScore(c.price);
    EXPECT_EQ(Score().CurrentScore(), c.after);
    EXPECT_EQ(SavedProgress::TotalScore(), c.savedAfter);
    EXPECT_EQ(Count("GameScore.ScoreChanged"), c.changed);
    EXPECT_EQ(Count("Prefs.Set"), c.price ? 1u : 0u);
    // Gives the counter time to finish its scramble before the text is compared.
    Run(0.5f);
    EXPECT_EQ(Counter().Content(), std::to_string(c.after));
}

// In the last case Min32 + 1 - 5 would fall 4 below the range; the score stops at Min32, yet the
// purchase still saves and reports a change.
INSTANTIATE_TEST_SUITE_P(
    Changes, ScoreChangeTest,
    testing::Values(ChangeCase{"ThreeCoinsAddThreeAndSaveNothing", 10, 3, 0, 13, 10, 0},
                    ChangeCase{"APurchaseOf250From1000", 1000, 0, 250, 750, 750, 1},
                    ChangeCase{"CoinsThenAPurchaseSaveBoth", 5, 2, 7, 0, 0, 1},
                    ChangeCase{"ACoinAtTheTopOfTheRangeStaysThere", Max32, 1, 0, Max32, Max32, 0},
                    ChangeCase{"APurchaseAtTheBottomOfTheRangeStaysThere", Min32 + 1, 0, 5, Min32, Min32, 1}),
    testing_support::CaseName<ChangeCase>);

TEST_F(GameScoreTest, LeavingTheLevelSavesTheCollectedCoins) {
    SavedProgress::TotalScore(40);
    LoadRewards();
    for (int i = 0; i < 3; ++i) Coin();
    EXPECT_EQ(SavedProgress::TotalScore(), 40) << "not while coins arrive";
    // Deactivating the object saves 40 + 3 = 43 and ends the subscription, so the coin that
    // follows changes nothing.
    Find("GameScore")->SetActive(false);
    EXPECT_EQ(SavedProgress::TotalScore(), 43);
    Coin();
    EXPECT_EQ(Score().CurrentScore(), 43) << "a disabled score hears no coins";
}

struct FlashCase {
    const char* name;
    bool purchase;
    glm::vec4 flash;
    // The text once the scramble is over: 500 + 1 for the coin, 500 - 120 for the purchase.
    const char* end;
};

class ScoreFlashTest : public GameScoreTest, public testing::WithParamInterface<FlashCase> {};

TEST_P(ScoreFlashTest, EachChangeFlashesItsColourPunchesAndScramblesToTheNumber) {
    const auto& c = GetParam();
    SavedProgress::TotalScore(500);
    LoadRewards();
    if (c.purchase) Score().DecreaseScore(120);
    else Coin();
    Run(0.15f);
    EXPECT_EQ(Counter().Color(), c.flash) << "the flash colour after 0.15 s";
    EXPECT_NE(Counter().transform().LocalScale(), glm::vec3(1.f)) << "the punch is under way";
    // Now 0.35 s after the change: number and scale are done, while the colour is checked only at
    // 0.5 s.
    Run(0.2f);
    EXPECT_EQ(Counter().Content(), c.end);
    EXPECT_EQ(Counter().transform().LocalScale(), glm::vec3(1.f)) << "back to 1 after the punch";
    Run(0.15f);
    EXPECT_EQ(Counter().Color(), UIScoreView::White) << "white again 0.3 s after the flash";
}

INSTANTIATE_TEST_SUITE_P(Colours, ScoreFlashTest,
                         testing::Values(FlashCase{"ACoinFlashesYellow", false, UIScoreView::Yellow, "501"},
                                         FlashCase{"APurchaseFlashesRed", true, UIScoreView::Red, "380"}),
                         testing_support::CaseName<FlashCase>);

}  // namespace
