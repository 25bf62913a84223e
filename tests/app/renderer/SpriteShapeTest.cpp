/*
 * Looks up a table of sprite names with SpriteShapeFor and compares each result with the expected
 * shape, Rect standing for names that match none.
 */
#include <gtest/gtest.h>

#include "app/renderer/SpriteShape.h"

namespace {

TEST(SpriteShape, NamesChooseShapesAndAnythingElseIsARectangle) {
    struct Case {
        const char* sprite;
        SpriteShape expected;
    };
    // The part after the last dot decides and case counts: "Buff.Fire.Star" gives Star, while
    // "circle" and "Circle." fall back to Rect.
    const Case cases[] = {
        {"", SpriteShape::Rect},          {"Circle", SpriteShape::Circle},
        {"Ring", SpriteShape::Ring},      {"Card.Heart", SpriteShape::Heart},
        {"Buff.Fire.Star", SpriteShape::Star}, {"RoundedRect", SpriteShape::RoundedRect},
        {"circle", SpriteShape::Rect},    {"Circle.", SpriteShape::Rect},
        {"Portrait", SpriteShape::Rect},  {"ArrowsBuff.Ice.Snowflake", SpriteShape::Snowflake},
        {"ArrowsBuff.Fire.Flame", SpriteShape::Flame},
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteShapeFor(c.sprite), c.expected) << c.sprite;
}

}  // namespace
