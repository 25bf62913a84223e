/*
 * Checks the generated meshes by their vertices and indices alone, without drawing them. Each
 * shape is first tested for being a usable triangle list with unit normals, then its bounding box
 * is compared with the promised size and centre. Further tests look at the direction of normals
 * and at the capsule and disc, which have their own factory functions.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "app/renderer/Geometry.h"

namespace {

using engine::Primitive;

struct Bounds {
    // The box starts inside out, so the first vertex replaces both corners.
    glm::vec3 min{1e9f}, max{-1e9f};
};

Bounds BoundsOf(const Geometry& g) {
    Bounds b;
    for (const auto& v : g.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// A failed ASSERT here leaves only this helper; the calling test goes on to its own checks.
void ExpectWellFormed(const Geometry& g, const char* what) {
    // Without this an empty mesh would pass, since 0 divides by 3 and the loops would not run.
    ASSERT_FALSE(g.indices.empty()) << what;
    EXPECT_EQ(g.indices.size() % 3, 0u) << what;
    for (uint16_t i : g.indices) ASSERT_LT(i, g.vertices.size()) << what;
    for (const auto& v : g.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f) << what;
}

TEST(Geometry, EveryPrimitiveHasTheUnitSizeItPromises) {
    struct Case {
        Primitive primitive;
        const char* name;
        glm::vec3 size;
    };
    const Case cases[] = {
        {Primitive::Box, "Box", {1, 1, 1}},       {Primitive::Sphere, "Sphere", {1, 1, 1}},
        {Primitive::Cylinder, "Cylinder", {1, 1, 1}}, {Primitive::Capsule, "Capsule", {1, 1, 1}},
        {Primitive::Cone, "Cone", {1, 1, 1}},     {Primitive::Plane, "Plane", {1, 0, 1}},
        {Primitive::Quad, "Quad", {1, 1, 0}},
    };
    for (const Case& c : cases) {
        const Geometry g = Geometry::Of(c.primitive);
        ExpectWellFormed(g, c.name);
        const Bounds b = BoundsOf(g);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.max[axis] - b.min[axis], c.size[axis], 1e-3f) << c.name << " axis " << axis;
            // The sum of the two ends is twice the centre: -0.5 and 0.5 give size 1 and sum 0,
            // while 0 and 1 give size 1 but sum 1.
            EXPECT_NEAR(b.max[axis] + b.min[axis], 0.f, 1e-3f) << c.name << " is centred, axis " << axis;
        }
    }
}

TEST(Geometry, NormalsPointAwayFromTheCentreOfClosedShapes) {
    for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Cylinder, Primitive::Cone}) {
        const Geometry g = Geometry::Of(p);
        for (const auto& v : g.vertices) {
            // A vertex within 0.001 of the centre has no meaningful outward direction.
            if (glm::length2(v.position) > 1e-6f) {
                // A normal at right angles to the position gives 0, so the bound leaves room for
                // rounding just below it.
                EXPECT_GT(glm::dot(v.normal, v.position), -1e-4f) << static_cast<int>(p);
            }
        }
    }
    const Geometry plane = Geometry::Of(Primitive::Plane);
    for (const auto& v : plane.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    const Geometry quad = Geometry::Of(Primitive::Quad);
    for (const auto& v : quad.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

TEST(Geometry, ACapsuleKeepsRoundCapsAtItsHeight) {
    const Geometry tall = Geometry::Capsule(3.f);
    ExpectWellFormed(tall, "capsule");
    const Bounds b = BoundsOf(tall);
    EXPECT_NEAR(b.max.y - b.min.y, 3.f, 1e-3f);
    EXPECT_NEAR(b.max.x - b.min.x, 1.f, 1e-3f);
    // A height under the diameter is a sphere, not an inside-out shape.
    const Bounds squat = BoundsOf(Geometry::Capsule(0.2f));
    EXPECT_NEAR(squat.max.y - squat.min.y, 1.f, 1e-3f);
}

TEST(Geometry, TheDiscLiesFlatOnTheGround) {
    const Geometry disc = Geometry::Disc();
    ExpectWellFormed(disc, "disc");
    const Bounds b = BoundsOf(disc);
    EXPECT_EQ(b.min.y, 0.f);
    EXPECT_EQ(b.max.y, 0.f);
    EXPECT_NEAR(b.max.x - b.min.x, 1.f, 1e-3f);
}

}  // namespace
