/*
 * Tests the overlap, bounds and lowest-point calculations of spheres, capsules and boxes directly,
 * without a context or a physics world. Hand-placed pairs sit just on either side of touching, and
 * random capsules are compared with a brute-force distance search. Shapes are built from
 * world-space values, with box axes made by turning the unit axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/Transform.h"
#include "engine/physics/WorldShape.h"

namespace {

using engine::WorldShape;

const std::array<glm::vec3, 3> Aligned{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};

// Turns each unit axis by the same rotation, so the axes stay perpendicular and of length 1.
// Angles are in degrees and half is the distance from centre to face, so the default cube is 2
// wide.
WorldShape CubeAt(const glm::vec3& center, const glm::vec3& euler = glm::vec3(0), float half = 1) {
    const glm::quat q = engine::EulerToQuat(euler);
    return WorldShape::Box(center, {q * Aligned[0], q * Aligned[1], q * Aligned[2]}, glm::vec3(half));
}

TEST(WorldShapeTest, OverlapsCoverEveryPairOfKinds) {
    // A cube with half size 1, turned by 45 degrees, reaches this far from its centre along the
    // axis its edge points to.
    const float r2 = std::sqrt(2.f);
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        bool overlap;
    };
    // Sizes bracket the exact distance. The sphere at (1.5, 1.5, 0) is 0.707 from the cube's edge,
    // so 0.7 misses and 0.72 hits; the slanted capsule passes at 0.354, between 0.35 and 0.36.
    // Exact touching counts as overlap, as the first case shows with 1 + 0.5 = 1.5.
    const Case cases[] = {
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.5f, 0, 0}, 0.5f), true},
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.51f, 0, 0}, 0.5f), false},
        {"crossed capsules within reach", WorldShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.5f),
         WorldShape::Capsule({0, 0.9f, -3}, {0, 0.9f, 3}, 0.5f), true},
        {"crossed capsules out of reach", WorldShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.5f),
         WorldShape::Capsule({0, 1.1f, -3}, {0, 1.1f, 3}, 0.5f), false},
        {"capsule end near a sphere", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.4f), WorldShape::Sphere({0, 2.9f, 0}, 0.55f),
         true},
        {"sphere off a box corner", CubeAt({0, 0, 0}), WorldShape::Sphere({1.5f, 1.5f, 0}, 0.7f), false},
        {"sphere on a box corner", CubeAt({0, 0, 0}), WorldShape::Sphere({1.5f, 1.5f, 0}, 0.72f), true},
        {"capsule beside a box face", CubeAt({0, 0, 0}), WorldShape::Capsule({2, 0, -3}, {2, 0, 3}, 0.99f), false},
        {"capsule touching a box face", CubeAt({0, 0, 0}), WorldShape::Capsule({2, 0, -3}, {2, 0, 3}, 1.01f), true},
        {"capsule slanting past a box edge", CubeAt({0, 0, 0}), WorldShape::Capsule({2.5f, 0, 0}, {0, 2.5f, 0}, 0.35f),
         false},
        {"capsule slanting over a box edge", CubeAt({0, 0, 0}), WorldShape::Capsule({2.5f, 0, 0}, {0, 2.5f, 0}, 0.36f),
         true},
        {"capsule inside a box", CubeAt({0, 0, 0}, {}, 5), WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.4f), true},
        {"turned cubes apart", CubeAt({0, 0, 0}), CubeAt({1 + r2 + 0.01f, 0, 0}, {0, 45, 0}), false},
        {"turned cubes overlapping", CubeAt({0, 0, 0}), CubeAt({1 + r2 - 0.01f, 0, 0}, {0, 45, 0}), true},
        // Only the axis across both edges separates these.
        {"edge over edge apart", CubeAt({0, 0, 0}, {0, 0, 45}), CubeAt({0, 2 * r2 + 0.01f, 0}, {45, 0, 0}), false},
        {"edge over edge crossing", CubeAt({0, 0, 0}, {0, 0, 45}), CubeAt({0, 2 * r2 - 0.01f, 0}, {45, 0, 0}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap);
        // The test runs both ways round because the two shapes may be of different kinds, and the
        // answer must not depend on which one is asked.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap);
        // Bounds are checked only for overlapping pairs. Separate shapes may still have
        // overlapping bounds, as with the sphere of radius 0.7 off the cube's corner.
        if (c.overlap) {
            EXPECT_TRUE(c.a.Bounds().Overlaps(c.b.Bounds()));
        }
    }
}

// The exact segment-to-box distance against a dense walk along the segment.
TEST(WorldShapeTest, CapsuleAgainstTurnedBoxAgreesWithSampling) {
    // A fixed seed repeats the same sequence on every run, so a failing case number can be
    // reproduced.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    int checked = 0;
    for (int i = 0; i < 500; ++i) {
        const glm::quat turn = engine::EulerToQuat({u(rng) * 180, u(rng) * 180, u(rng) * 180});
        const WorldShape box = WorldShape::Box({0, 0, 0}, {turn * Aligned[0], turn * Aligned[1], turn * Aligned[2]},
                                               glm::vec3(1));
        const glm::vec3 a(u(rng) * 3, u(rng) * 3, u(rng) * 3);
        const glm::vec3 b(u(rng) * 3, u(rng) * 3, u(rng) * 3);
        float nearest = 1e9f;
        for (int k = 0; k <= 2000; ++k) {
            // The box is centred on the origin, so undoing its rotation is enough to bring the
            // sample into the box's own frame.
            const glm::vec3 local = glm::inverse(turn) * (a + (b - a) * (static_cast<float>(k) / 2000.f));
            // Only the part beyond each face counts, and a point inside gives zero. For example,
            // (1.5, 0.2, -1.5) leaves (0.5, 0, 0.5), a distance of about 0.707.
            const glm::vec3 excess = glm::max(glm::abs(local) - glm::vec3(1), glm::vec3(0));
            nearest = std::min(nearest, glm::length(excess));
        }
        const float radius = 0.3f + 0.5f * (u(rng) + 1.f);
        // Samples are at most about 0.0052 apart, so the sampled distance exceeds the true one by
        // less than this margin.
        if (std::abs(nearest - radius) < 0.01f) continue;  // too close to call by sampling
        ++checked;
        EXPECT_EQ(box.Overlaps(WorldShape::Capsule(a, b, radius)), nearest < radius) << "case " << i;
    }
    // Guards against the skip above leaving too few cases for the comparison to mean anything.
    EXPECT_GT(checked, 400);
}

TEST(WorldShapeTest, LowestPointAndBoundsFollowOrientation) {
    const WorldShape tilted = CubeAt({0, 5, 0}, {0, 0, 45});
    // The turn about z brings an edge to the bottom, at 5 - 1.414 = 3.586, and widens x by the
    // same amount while z keeps its extent of 1.
    EXPECT_NEAR(tilted.LowestY(), 5 - std::sqrt(2.f), 1e-5f);
    EXPECT_NEAR(tilted.Bounds().max.x, std::sqrt(2.f), 1e-5f);
    EXPECT_NEAR(tilted.Bounds().max.z, 1.f, 1e-5f);
    // The lower end of the segment is at y = 1 and the radius takes off 0.5; the higher end plays
    // no part.
    EXPECT_NEAR(WorldShape::Capsule({0, 1, 0}, {3, 2, 0}, 0.5f).LowestY(), 0.5f, 1e-6f);
}

}  // namespace
