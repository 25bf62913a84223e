#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Context.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/WalkableArea.h"

namespace {

using engine::WalkableArea;

// An L: the square (0,0)-(4,4) without its upper right quarter (2,2)-(4,4).
WalkableArea LShape() {
    WalkableArea area;
    area.AddPolygon({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
    return area;
}

TEST(WalkableAreaTest, ContainsFollowsTheOutlineOfANonConvexPolygon) {
    const WalkableArea area = LShape();
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{1, 1}, true},  {{3, 1}, true},  {{1, 3}, true},   {{3, 3}, false},  // the missing quarter
        {{0, 0}, true},  {{4, 1}, true},  {{2, 3}, true},   // on the boundary
        {{-0.1f, 1}, false}, {{5, 1}, false}, {{1, 4.1f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(area.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST(WalkableAreaTest, ClosestPointKeepsInsidePointsAndMovesOutsideOnesToTheNearestEdge) {
    const WalkableArea area = LShape();
    struct Case {
        glm::vec2 point;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{1, 1}, {1, 1}},         // inside: unchanged
        {{-3, 1}, {0, 1}},        // left of the left edge
        {{6, -2}, {4, 0}},        // beyond a corner
        {{3, 2.4f}, {3, 2}},      // in the notch, nearer the lower edge of it
        {{2.3f, 3.5f}, {2, 3.5f}},  // in the notch, nearer its left edge
    };
    for (const auto& c : cases) {
        const glm::vec2 p = area.ClosestPoint(c.point);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.point.x << "," << c.point.y;
        EXPECT_TRUE(area.Contains(p));
    }
}

TEST(WalkableAreaTest, SeveralPolygonsFormAUnion) {
    WalkableArea area;
    area.AddPolygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    area.AddPolygon({{1, 1}, {5, 1}, {5, 2}, {1, 2}});  // overlaps the first
    EXPECT_TRUE(area.Contains({4, 1.5f}));
    EXPECT_FALSE(area.Contains({4, 0.5f}));
    // The first square's right edge runs through the second polygon; the
    // nearest walkable point of (3, 0.2) is on the second one's lower edge.
    const glm::vec2 p = area.ClosestPoint({3, 0.2f});
    EXPECT_NEAR(p.x, 3.f, 1e-5f);
    EXPECT_NEAR(p.y, 1.f, 1e-5f);
}

TEST(WalkableAreaTest, EmptyAreaIsThePlane) {
    const WalkableArea area;
    EXPECT_TRUE(area.Contains({100, -100}));
    EXPECT_EQ(area.ClosestPoint({100, -100}), glm::vec2(100, -100));
}

// A cleared area forgets the old polygons' extents too, so a polygon added
// afterwards is judged on its own.
TEST(WalkableAreaTest, ClearedAreaTakesNewPolygons) {
    const std::vector<glm::vec2> unitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<glm::vec2> farSquare{{10, 10}, {12, 10}, {12, 12}, {10, 12}};

    WalkableArea area;
    area.AddPolygon(unitSquare);
    area.Clear();
    EXPECT_TRUE(area.Empty());
    area.AddPolygon(farSquare);
    EXPECT_TRUE(area.Contains({11, 11}));
    EXPECT_FALSE(area.Contains({0.5f, 0.5f}));

    // The same through a level's area, as agents see it.
    engine::Context context;
    auto& ground = context.CreateObject("Ground").AddComponent<engine::NavigationArea>();
    ground.SetBoundary(unitSquare);
    ground.Clear();
    ground.AddPolygon(farSquare);
    const auto& world = engine::NavigationWorld::In(context);
    EXPECT_EQ(world.ClampToArea({11, 11}), glm::vec2(11, 11));
    EXPECT_EQ(world.ClampToArea({0.5f, 0.5f}), glm::vec2(10, 10));
}

TEST(WalkableAreaTest, RejectsDegeneratePolygons) {
    WalkableArea area;
    EXPECT_THROW(area.AddPolygon({{0, 0}, {1, 0}}), std::invalid_argument);
    EXPECT_THROW(area.AddPolygon({{0, 0}, {1, 0}, {0, std::numeric_limits<float>::quiet_NaN()}}),
                 std::invalid_argument);
    EXPECT_TRUE(area.Empty());
}

}  // namespace
