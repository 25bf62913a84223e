/*
 * Starts the shipped game anew for each price case and coin amount, steps it until the upgrade
 * menu is up, and compares the offers the bot reads with a table. The text a button should show is
 * turned into an optional price, and that price decides both the coins to save and whether a tap
 * should be taken. Rows at the limit have no price and need only one run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/SceneView.h"
#include "tests/support/ShippedGameRun.h"

namespace {

// One upgrade at one saved level: the price its button shows and whether it
// takes a tap with exactly that many coins, and with one coin fewer.
struct PriceCase {
    const char* button;
    const char* key;
    int32_t level;
    const char* shown;  // "MAX" at the limit
};

const PriceCase Cases[] = {
    {"HealthUpgradeButton", "HealthLevel", 0, "100"},
    {"HealthUpgradeButton", "HealthLevel", 1, "200"},
    {"HealthUpgradeButton", "HealthLevel", 2, "300"},
    {"HealthUpgradeButton", "HealthLevel", 3, "400"},
    {"HealthUpgradeButton", "HealthLevel", 4, "500"},
    {"HealthUpgradeButton", "HealthLevel", 5, "MAX"},
    {"ArrowsUpgradeButton", "ArrowsAmout", 1, "800"},
    {"ArrowsUpgradeButton", "ArrowsAmout", 2, "1200"},
    {"ArrowsUpgradeButton", "ArrowsAmout", 3, "1600"},
    {"ArrowsUpgradeButton", "ArrowsAmout", 4, "2000"},
    {"ArrowsUpgradeButton", "ArrowsAmout", 5, "MAX"},
    {"ShootingSpeedUpgradeButton", "ShootingSpeedLevel", 0, "250"},
    {"ShootingSpeedUpgradeButton", "ShootingSpeedLevel", 1, "500"},
    {"ShootingSpeedUpgradeButton", "ShootingSpeedLevel", 2, "750"},
    {"ShootingSpeedUpgradeButton", "ShootingSpeedLevel", 3, "1000"},
    {"ShootingSpeedUpgradeButton", "ShootingSpeedLevel", 4, "MAX"},
};

// The shipped level's shop as the bot reads it, once the upgrade menu is up.
std::vector<ShopOffer> ShopAt(const std::vector<std::pair<std::string, int32_t>>& prefs) {
    testing_support::ShippedGameRun run("shop");
    run.Start({.prefs = prefs, .trace = false});
    const SceneView view(run.Context());
    while (view.Phase() != Game::Phase::UpgradeMenu && run.Now() < 3.0) run.Frame();
    // The loop also gives up once the run's clock reaches 3.0, so a menu that never came up is
    // reported here.
    EXPECT_EQ(view.Phase(), Game::Phase::UpgradeMenu);
    return view.ShopOffers();
}

TEST(ShopRun, EachUpgradeShowsItsPriceStepByStepAndTakesATapOnlyWhenAffordable) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
        const std::optional<int32_t> price = ShownPrice(c.shown);
        for (const int32_t short_ : {0, 1}) {
            // A button showing 800 is tried with 800 coins and then with 799. Without a price the
            // run gets 100000, more than any price in the table, so lack of coins cannot explain a
            // refused tap.
            const int32_t coins = price ? *price - short_ : 100000;
            const auto offers = ShopAt({{c.key, c.level}, {"Score", coins}});
            ASSERT_EQ(offers.size(), 3u);
            // Points into this pass's offers, so it must not outlive them.
            const ShopOffer* offer = nullptr;
            for (const auto& o : offers)
                if (o.button == c.button) offer = &o;
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->price, price) << "shows " << c.shown;
            EXPECT_EQ(offer->tappable, price && short_ == 0) << coins << " coins";
            // A second pass at the limit would save the same 100000 coins and repeat the run.
            if (!price) break;
        }
    }
}

}  // namespace
