/*
 * Checks the flat fan of points that a vision cone builds from its angle, radius and segment
 * count, the ranges its settings keep, and when it is drawn. The fan starts with its tip at the
 * origin and then follows the arc from left to right about +z, at y = 0. The setters bound a value
 * as it is stored; a segment count written straight into the member stays as written and is
 * bounded when FanPoints runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/render/VisionCone.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::VisionCone;

class VisionConeTest : public rendertest::RenderFixture {
protected:
    VisionCone& Cone() { return Object("cone").AddComponent<VisionCone>(); }
};

TEST_F(VisionConeTest, TheFanSpansTheFullAngleAtTheRadius) {
    struct Case {
        float angle;
        float radius;
        int segments;
    };
    // The last two rows are the extremes: at 360 degrees both edges meet behind the tip, and at 0
    // degrees the arc points coincide.
    const Case cases[] = {{4.f, 6.f, 2}, {24.f, 5.f, 8}, {90.f, 1.f, 3}, {360.f, 2.f, 12}, {0.f, 3.f, 1}};
    for (const Case& c : cases) {
        auto& cone = Cone();
        cone.SetAngle(c.angle);
        cone.SetRadius(c.radius);
        cone.SetSegments(c.segments);
        const auto points = cone.FanPoints();
        const std::string label = std::to_string(c.angle) + " degrees";

        // An arc of n segments has n + 1 points, and the tip adds one: 8 segments give 10 points.
        ASSERT_EQ(points.size(), static_cast<size_t>(c.segments) + 2) << label;
        EXPECT_EQ(points[0], glm::vec3(0.f)) << label;
        // Half the angle lies on either side of +z. With 90 degrees and radius 1 the edges are at
        // x = -0.707 and x = 0.707, both with z = 0.707.
        const float half = glm::radians(c.angle) * .5f;
        rendertest::ExpectNear(points[1], {-c.radius * std::sin(half), 0.f, c.radius * std::cos(half)}, 1e-5f,
                               label + " left edge");
        rendertest::ExpectNear(points.back(), {c.radius * std::sin(half), 0.f, c.radius * std::cos(half)}, 1e-5f,
                               label + " right edge");
        // Starts at 1 because the tip has length 0, not the radius.
        for (size_t i = 1; i < points.size(); ++i) {
            EXPECT_NEAR(glm::length(points[i]), c.radius, 1e-5f) << label << " point " << i;
            EXPECT_EQ(points[i].y, 0.f);
            if (i > 1) {
                // Evenly spaced, turning from left to right.
                const float step = std::atan2(points[i].x, points[i].z) - std::atan2(points[i - 1].x, points[i - 1].z);
                const float expected = glm::radians(c.angle) / static_cast<float>(c.segments);
                // The remainder folds a step that crosses the seam of atan2. In the full circle
                // the first point can read as +180 degrees and the next as -150, a raw step of
                // -330, which folds to the expected 30.
                EXPECT_NEAR(std::remainder(step, 2.f * glm::pi<float>()), expected, 1e-4f) << label << " point " << i;
            }
        }
    }
}

TEST_F(VisionConeTest, SettingsAreKeptInRange) {
    auto& cone = Cone();
    struct Case {
        float angle;
        float stored;
    };
    // NaN needs care of its own: both comparisons in a plain clamp are false for it, so it would
    // pass through.
    for (const Case c : {Case{-10.f, 0.f}, Case{400.f, 360.f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.f}}) {
        cone.SetAngle(c.angle);
        EXPECT_EQ(cone.Angle(), c.stored) << c.angle;
    }
    cone.SetRadius(-1.f);
    EXPECT_EQ(cone.Radius(), 0.f);
    cone.SetSegments(0);
    EXPECT_EQ(cone.Segments(), 1);
    cone.SetSegments(2'000'000'000);
    EXPECT_EQ(cone.Segments(), VisionCone::MaxSegments);
    EXPECT_EQ(cone.FanPoints().size(), static_cast<size_t>(VisionCone::MaxSegments) + 2);
}

// Writes the segment count the way the level loader does: straight into the
// member, past the setter.
struct SegmentsWriter {
    VisionCone* target;
    int segments;
    // Accepts a member declared in a base class B as well, and drops the extra arguments in Range,
    // so no limit is applied here.
    template <class T, class B, class... Range>
    void Field(const std::string& name, T B::*member, Range...) {
        // Decided at compile time, so the int assignment is not even compiled for members of other
        // types.
        if constexpr (std::is_same_v<T, int>)
            if (name == "segments") target->*member = segments;
    }
};

TEST_F(VisionConeTest, TheFanKeepsSegmentCountsFromDataInRange) {
    struct Case {
        int stored;
        size_t points;
    };
    // The least fan has one segment, which makes 3 points, so -5 and 0 both end there.
    const Case cases[] = {{-5, 3},
                          {0, 3},
                          {VisionCone::MaxSegments, VisionCone::MaxSegments + 2},
                          {VisionCone::MaxSegments + 1, VisionCone::MaxSegments + 2},
                          {std::numeric_limits<int>::max(), VisionCone::MaxSegments + 2}};
    for (const Case& c : cases) {
        auto& cone = Cone();
        SegmentsWriter writer{&cone, c.stored};
        VisionCone::Describe(writer);
        // Shows that the raw value did reach the member, so the next check really tests the bound
        // inside FanPoints.
        ASSERT_EQ(cone.Segments(), c.stored);
        EXPECT_EQ(cone.FanPoints().size(), c.points) << c.stored;
    }
}

TEST_F(VisionConeTest, DrawnOnlyWithDrawingOnAndTheComponentEnabled) {
    auto& cone = Cone();
    EXPECT_TRUE(cone.Drawn());
    cone.SetDrawMesh(false);
    EXPECT_FALSE(cone.Drawn());
    cone.SetDrawMesh(true);
    cone.gameObject().SetActive(false);
    EXPECT_FALSE(cone.Drawn());
    // 18 points come from 16 segments, the count a cone has when none is set.
    EXPECT_EQ(cone.FanPoints().size(), 18u) << "the geometry does not depend on drawing";
}

}  // namespace
