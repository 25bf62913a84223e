/*
 * Reads prices from button texts and picks the cheapest offer in a single pass.
 */
#include "app/autoplay/ShopChoice.h"

#include <charconv>

std::optional<int32_t> ShownPrice(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12" gives 12, while "12 c", "-5" and a value too large
    // for 32 bits give none.
    if (text.empty() || ec != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

std::optional<size_t> ChooseUpgrade(const std::vector<ShopOffer>& offers, int32_t coins) {
    std::optional<size_t> best;
    for (size_t i = 0; i < offers.size(); ++i) {
        const ShopOffer& o = offers[i];
        if (!o.tappable || !o.price || *o.price > coins) continue;
        if (!best || *o.price < *offers[*best].price) best = i;
    }
    return best;
}
