#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One upgrade button as a player reads it: its name, the price on it
// (none when it shows "MAX" or no number) and whether it takes taps.
struct ShopOffer {
    std::string button;
    std::optional<int32_t> price;
    bool tappable = false;
};

// The price a button shows, if its text is a whole number of coins.
std::optional<int32_t> ShownPrice(const std::string& text);

// The upgrade to buy with `coins`: the cheapest tappable offer the coins
// cover, the first shown on a tie; none when nothing is affordable. Cheapest
// first keeps a player buying something every few levels instead of saving
// for the dearest step.
std::optional<size_t> ChooseUpgrade(const std::vector<ShopOffer>& offers, int32_t coins);
