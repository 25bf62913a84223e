#pragma once
#include <glm/glm.hpp>

// A pointer position in a window's or page's own units (origin top-left, y
// down) as framebuffer pixels (origin bottom-left, y up). The two differ in
// scale on high-density screens.
inline glm::vec2 ToScreenPoint(glm::dvec2 point, glm::ivec2 logicalSize, glm::ivec2 pixelSize) {
    const glm::vec2 scale = logicalSize.x > 0 && logicalSize.y > 0 ? glm::vec2(pixelSize) / glm::vec2(logicalSize)
                                                                   : glm::vec2(1.f);
    const glm::vec2 p = glm::vec2(point) * scale;
    return {p.x, static_cast<float>(pixelSize.y) - p.y};
}
