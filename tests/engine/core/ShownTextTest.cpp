/*
 * Checks how text is made fit to show: control characters become visible escapes, and long text is
 * cut without splitting a character.
 */
#include <gtest/gtest.h>

#include "engine/core/ShownText.h"

namespace {

TEST(ShownTextTest, EscapesControlsAndCutsLongTextAtACharacterBoundary) {
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string shown;
    };
    // The dots come on top of the limit, and text of exactly that length gets none. The zero byte
    // is added separately because a literal would end there.
    const Case cases[] = {
        {"plain", 40, "plain"},
        {"tab\there\nand\r", 40, "tab\\there\\nand\\r"},
        {std::string("bell\a nul") + '\0' + "del\x7f", 40, "bell\\x07 nul\\x00del\\x7f"},
        {"abcdef", 3, "abc..."},
        {"abc", 3, "abc"},
        {"", 3, ""},
        // "é" is two bytes: a cut inside it backs off to before it.
        {"ab\xc3\xa9z", 3, "ab..."},
        {"ab\xc3\xa9z", 4, "ab\xc3\xa9..."},
        {"\xe2\x82\xac\xe2\x82\xac", 4, "\xe2\x82\xac..."},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ShownText(c.text, c.maxBytes), c.shown) << c.text;
}

}  // namespace
