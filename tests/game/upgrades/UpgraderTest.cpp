/*
 * Plays purchases against the upgrade shop and compares score, save, price texts and button states
 * after each one. A table of cases feeds one parameterized test: the save is written, the scene is
 * loaded over it, and the steps then run in order, each building on the score and levels left by
 * the last. A separate test reads the trace to check the order of the writes, which the end state
 * cannot show.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerHealth.h"
#include "game/rewards/GameScore.h"
#include "game/shared/SavedProgress.h"
#include "game/upgrades/Upgrader.h"
#include "tests/game/flow/LevelFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestData.h"

namespace {

// Stands for an edited save in the overflow case: adding even 1 to such a level no longer fits an
// int32_t.
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();

// The shop: the score, the player's health, the ballista's shooter and the
// three buttons, each with its price text and bound to its purchase.
const std::string ShopLevel = testing_support::TestData("ShopLevel");

// What the three buttons show, health, arrows and shooting speed in turn.
using Shown = std::array<const char*, 3>;
using Live = std::array<bool, 3>;

// One purchase and the whole shop as it must look afterwards. The prices are those of the next
// level, not the one just paid.
struct Step {
    char buy;  // 'H', 'A', 'S', or 0 to look at the shop as it opens
    int32_t score;
    Shown prices;
    Live enabled;
};

// One run of the shop from a given save. Both level arrays keep the buttons' order: health,
// arrows, shooting speed.
struct ShopCase {
    const char* name;
    int32_t coins;
    std::array<int32_t, 3> saved;  // HealthLevel, ArrowsAmout, ShootingSpeedLevel, or None
    std::vector<Step> steps;
    std::array<int32_t, 3> savedAfter;
};

// Marks a level that is not written at all, so the shop meets the default of a new player: 0, 1
// and 0. The value cannot serve as a saved level itself, which is why the case for very low levels
// uses one more than the minimum.
constexpr int32_t None = std::numeric_limits<int32_t>::min();

class UpgraderTest : public testing_support::LevelFixture, public testing::WithParamInterface<ShopCase> {
protected:
    // A member of this class is destroyed before those of its base, so the trace must let go of
    // the stream in TearDown, ahead of the base's own teardown.
    std::ostringstream traceOut;

    // The scene's last saves are traced when it goes, after this fixture's stream.
    void TearDown() override {
        context.trace().Close();
        LevelFixture::TearDown();
    }

    // The save comes before the scene because the shop reads it as it opens. The trace is opened
    // last, so the writes that prepare the save are not in it.
    void Load(int32_t coins, const std::array<int32_t, 3>& saved) {
        SavedProgress::TotalScore(coins);
        if (saved[0] != None) SavedProgress::HealthLevel(saved[0]);
        if (saved[1] != None) SavedProgress::ArrowsAmount(saved[1]);
        if (saved[2] != None) SavedProgress::ShootingSpeedLevel(saved[2]);
        LoadScene(ShopLevel);
        context.trace().Open(traceOut);
    }
    // Index 0 to 2, in the same order as the arrays of the cases.
    engine::GameObject& Button(int i) {
        static const char* names[] = {"HealthUpgradeButton", "ArrowsUpgradeButton", "ShootingSpeedUpgradeButton"};
        return *Find(names[i]);
    }
    // The price text has to be the first child of its button.
    std::string Price(int i) { return Button(i).transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->Content(); }
    bool Enabled(int i) { return Button(i).GetComponent<engine::Button>()->Interactable(); }
    // A purchase as its button calls it, whether the button is live or not.
    void Tap(char which) {
        // Calling the shop past the button means a refusal must come from the shop's own check.
        // Every letter but 'H' and 'A' buys shooting speed, so a step with 0 must not get here.
        Upgrader& shop = Get<Upgrader>();
        if (which == 'H') shop.UpgradeHealth();
        else if (which == 'A') shop.UpArrowsAmount();
        else shop.UpShootingSpeed();
    }
};

TEST_P(UpgraderTest, PricesLimitsAndButtonsAfterEachPurchase) {
    const auto& c = GetParam();
    Load(c.coins, c.saved);
    for (size_t s = 0; s < c.steps.size(); ++s) {
        const Step& step = c.steps[s];
        SCOPED_TRACE("step " + std::to_string(s) + (step.buy ? std::string(" buying ") + step.buy : std::string()));
        if (step.buy) Tap(step.buy);
        // The running score and the saved one are compared apart, since a purchase has to change
        // both.
        EXPECT_EQ(Get<GameScore>().CurrentScore(), step.score);
        EXPECT_EQ(SavedProgress::TotalScore(), step.score) << "the score is saved at once";
        for (int i = 0; i < 3; ++i) {
            // Price returns a std::string, so this compares characters and not pointers.
            EXPECT_EQ(Price(i), step.prices[static_cast<size_t>(i)]) << "button " << i;
            EXPECT_EQ(Enabled(i), step.enabled[static_cast<size_t>(i)]) << "button " << i;
        }
    }
    // The saved levels are read raw: a level beyond its limits that was not bought must still hold
    // its odd value.
    EXPECT_EQ(SavedProgress::HealthLevel(), c.savedAfter[0]);
    EXPECT_EQ(SavedProgress::ArrowsAmount(), c.savedAfter[1]);
    EXPECT_EQ(SavedProgress::ShootingSpeedLevel(), c.savedAfter[2]);
}

// A purchase punches the ballista and saves the score, then the level; the
// health upgrade shows at once. Opening the shop over an edited save writes nothing.
TEST_F(UpgraderTest, APurchasePunchesTheBallistaAndSavesScoreThenLevel) {
    // A level of -2 counts as 0, so the first upgrade costs 100: the score goes from 1000 to 900
    // and the level is saved as 1, not -1.
    Load(1000, {-2, None, None});
    EXPECT_EQ(traceOut.str().find("Prefs.Set"), std::string::npos);
    EXPECT_EQ(SavedProgress::HealthLevel(), -2) << "the edited save is left as it is";
    const float before = Get<PlayerHealth>().MaxHealth();
    Tap('H');
    const engine::Transform& weapon = Find("Weapon")->transform();
    // Two samples of one punch: at 0.05 seconds the scale is off, and by 0.15 it must be back to
    // exactly 1.
    Run(0.05f);
    EXPECT_NE(weapon.LocalScale(), glm::vec3(1.f)) << "the punch is under way";
    Run(0.1f);
    EXPECT_EQ(weapon.LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(Get<PlayerHealth>().MaxHealth(), before + 3.f);
    const std::string trace = traceOut.str();
    // Matches the trace text literally, including the order of the fields, so a change to the
    // trace format breaks this test too.
    const size_t score = trace.find(R"("ev":"Prefs.Set","obj":null,"id":null,"args":["Score",900])");
    const size_t level = trace.find(R"("ev":"Prefs.Set","obj":null,"id":null,"args":["HealthLevel",1])");
    ASSERT_NE(score, std::string::npos) << trace;
    ASSERT_NE(level, std::string::npos) << trace;
    // Both are offsets into one trace, so the smaller one was written first.
    EXPECT_LT(score, level);
}

// Health costs 100 more per level up to 5, arrows go 800, 1200, 1600, 2000 from a start of 1 up to
// 5, and shooting speed costs 250 more per level up to 4. In the second case 1000 - 800 leaves
// 200: health at 100 stays live, while 1200 and 250 are out of reach. Five health upgrades cost
// 1500, leaving 98500, and a sixth at MAX takes nothing. Where low levels count as the start,
// buying health rewrites only that level; the saved -3 for arrows stays.
INSTANTIATE_TEST_SUITE_P(
    Shop, UpgraderTest,
    testing::Values(
        ShopCase{"ANewPlayerWithNoCoins", 0, {None, None, None}, {{0, 0, {"100", "800", "250"}, {false, false, false}}}, {0, 1, 0}},
        ShopCase{"ArrowsThenHealthFrom1000",
                 1000,
                 {None, None, None},
                 {{0, 1000, {"100", "800", "250"}, {true, true, true}},
                  {'A', 200, {"100", "1200", "250"}, {true, false, false}},
                  {'H', 100, {"200", "1200", "250"}, {false, false, false}}},
                 {1, 2, 0}},
        ShopCase{"APriceEqualToTheScoreIsAffordable",
                 250,
                 {None, None, None},
                 {{0, 250, {"100", "800", "250"}, {true, false, true}}, {'S', 0, {"100", "800", "500"}, {false, false, false}}},
                 {0, 1, 1}},
        ShopCase{"HealthPricesInTurnUpToMax",
                 100000,
                 {None, None, None},
                 {{'H', 99900, {"200", "800", "250"}, {true, true, true}},
                  {'H', 99700, {"300", "800", "250"}, {true, true, true}},
                  {'H', 99400, {"400", "800", "250"}, {true, true, true}},
                  {'H', 99000, {"500", "800", "250"}, {true, true, true}},
                  {'H', 98500, {"MAX", "800", "250"}, {false, true, true}},
                  {'H', 98500, {"MAX", "800", "250"}, {false, true, true}}},
                 {5, 1, 0}},
        ShopCase{"ArrowsPricesInTurnUpToMax",
                 100000,
                 {None, None, None},
                 {{'A', 99200, {"100", "1200", "250"}, {true, true, true}},
                  {'A', 98000, {"100", "1600", "250"}, {true, true, true}},
                  {'A', 96400, {"100", "2000", "250"}, {true, true, true}},
                  {'A', 94400, {"100", "MAX", "250"}, {true, false, true}}},
                 {0, 5, 0}},
        ShopCase{"ShootingSpeedPricesInTurnUpToMax",
                 100000,
                 {None, None, None},
                 {{'S', 99750, {"100", "800", "500"}, {true, true, true}},
                  {'S', 99250, {"100", "800", "750"}, {true, true, true}},
                  {'S', 98500, {"100", "800", "1000"}, {true, true, true}},
                  {'S', 97500, {"100", "800", "MAX"}, {true, true, false}}},
                 {0, 1, 4}},
        ShopCase{"SavedLevelsAtTheirLimitsShowMax", 10000, {5, 5, 4}, {{0, 10000, {"MAX", "MAX", "MAX"}, {false, false, false}}}, {5, 5, 4}},
        ShopCase{"SavedLevelsPastTheirLimitsNeverOverflow",
                 10000,
                 {Max32, Max32, Max32},
                 {{0, 10000, {"MAX", "MAX", "MAX"}, {false, false, false}}, {'H', 10000, {"MAX", "MAX", "MAX"}, {false, false, false}}},
                 {Max32, Max32, Max32}},
        ShopCase{"LevelsBelowTheStartCountAsTheStart",
                 1000,
                 {-5, -3, std::numeric_limits<int32_t>::min() + 1},
                 {{0, 1000, {"100", "800", "250"}, {true, true, true}}, {'H', 900, {"200", "800", "250"}, {true, true, true}}},
                 {1, -3, std::numeric_limits<int32_t>::min() + 1}},
        ShopCase{"APurchaseAboveTheScoreIsRefused",
                 50,
                 {None, None, None},
                 {{'H', 50, {"100", "800", "250"}, {false, false, false}}, {'A', 50, {"100", "800", "250"}, {false, false, false}}},
                 {0, 1, 0}}),
    testing_support::CaseName<ShopCase>);

}  // namespace
