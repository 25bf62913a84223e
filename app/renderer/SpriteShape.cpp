/*
 * Matches the text after a name's last dot, case-sensitively, so "A.B.Heart" gives Heart and
 * "heart" gives Rect.
 */
#include "app/renderer/SpriteShape.h"

SpriteShape SpriteShapeFor(std::string_view sprite) {
    const size_t dot = sprite.rfind('.');
    const std::string_view shape = dot == std::string_view::npos ? sprite : sprite.substr(dot + 1);
    for (const auto& [value, name] : SpriteShapeNames)
        if (shape == name) return value;
    return SpriteShape::Rect;
}
