/*
 * Checks the two steps of buying an upgrade: reading a button's text as a price, and choosing an
 * offer by price, coins and whether it takes taps. Both give an empty optional when there is no
 * answer.
 */
#include <gtest/gtest.h>

#include "app/autoplay/ShopChoice.h"

namespace {

TEST(ShopChoice, ReadsThePriceOnAButton) {
    const struct {
        const char* text;
        // The whole text must be a non-negative number that fits 32 bits: 2147483647 is the
        // largest accepted, and "12a" is refused rather than read as 12.
        std::optional<int32_t> price;
    } cases[] = {{"100", 100}, {"0", 0}, {"2147483647", 2147483647}, {"MAX", std::nullopt}, {"", std::nullopt},
                 {"12a", std::nullopt}, {"-5", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ShownPrice(c.text), c.price) << '"' << c.text << '"';
}

TEST(ShopChoice, BuysTheCheapestTappableUpgradeTheCoinsCover) {
    const ShopOffer health{"Health", 100, true}, arrows{"Arrows", 800, true}, speed{"Speed", 250, true};
    const ShopOffer healthMax{"Health", std::nullopt, false}, speedOff{"Speed", 100, false};
    const struct {
        const char* name;
        std::vector<ShopOffer> offers;
        int32_t coins;
        // An index into offers. With 300 coins, arrows at 800 are too dear and speed at 250 is
        // taken, so the choice is 2.
        std::optional<size_t> choice;
    } cases[] = {
        {"the cheapest", {health, arrows, speed}, 1000, 0},
        {"what the coins cover", {healthMax, arrows, speed}, 300, 2},
        {"a price equal to the coins", {healthMax, arrows, speed}, 250, 2},
        {"nothing affordable", {health, arrows, speed}, 99, std::nullopt},
        {"not a button that takes no taps", {healthMax, arrows, speedOff}, 500, std::nullopt},
        {"the first shown on a tie", {speed, ShopOffer{"Other", 250, true}}, 1000, 0},
        {"an empty shop", {}, 1000, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseUpgrade(c.offers, c.coins), c.choice) << c.name;
}

}  // namespace
