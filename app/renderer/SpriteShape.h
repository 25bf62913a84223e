#pragma once
#include <array>
#include <string_view>
#include <utility>

// The pictures an Image can show without a texture: shapes cut from its
// rectangle by the UI shader, by sprite name. The value is the shader's shape
// number (8 is the shader's glyph).
enum class SpriteShape {
    Rect = 0,
    RoundedRect = 1,
    Circle = 2,
    Ring = 3,
    Diamond = 4,
    Heart = 5,
    Star = 6,
    Arrow = 7,
    Snowflake = 9,
    Flame = 10
};

constexpr std::array<std::pair<SpriteShape, const char*>, 10> SpriteShapeNames{{{SpriteShape::Rect, "Rect"},
                                                                                {SpriteShape::RoundedRect, "RoundedRect"},
                                                                                {SpriteShape::Circle, "Circle"},
                                                                                {SpriteShape::Ring, "Ring"},
                                                                                {SpriteShape::Diamond, "Diamond"},
                                                                                {SpriteShape::Heart, "Heart"},
                                                                                {SpriteShape::Star, "Star"},
                                                                                {SpriteShape::Arrow, "Arrow"},
                                                                                {SpriteShape::Snowflake, "Snowflake"},
                                                                                {SpriteShape::Flame, "Flame"}}};

// The shape a sprite name asks for: its name, or a name that ends in
// ".<shape>" (such as "Card.Heart"); anything else, and the empty name, is a
// plain rectangle.
SpriteShape SpriteShapeFor(std::string_view sprite);
