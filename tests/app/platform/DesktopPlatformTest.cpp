#include <gtest/gtest.h>

#include "app/platform/DesktopPlatform.h"

namespace {

TEST(DesktopPlatform, CursorPositionsBecomeScreenPointsWithYUp) {
    struct Case {
        glm::dvec2 cursor;
        glm::ivec2 window, framebuffer;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{0, 0}, {540, 960}, {540, 960}, {0.f, 960.f}},        // top-left corner
        {{540, 960}, {540, 960}, {540, 960}, {540.f, 0.f}},    // bottom-right corner
        {{100, 300}, {540, 960}, {540, 960}, {100.f, 660.f}},
        {{100, 300}, {540, 960}, {1080, 1920}, {200.f, 1320.f}},  // a screen of two pixels per point
        {{10, 20}, {0, 0}, {0, 0}, {10.f, -20.f}},              // a window of no size does not divide by zero
    };
    for (const Case& c : cases) {
        const glm::vec2 p = DesktopPlatform::CursorToScreen(c.cursor, c.window, c.framebuffer);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.cursor.x << "," << c.cursor.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.cursor.x << "," << c.cursor.y;
    }
}

}  // namespace
