/*
 * Tests how blend shape weights pose the parts of a skinned mesh, and how one part builds its
 * matrix. The chest tests start from three parts and two shapes, one that turns the lid about a
 * hinge and one that moves the lock. A test sets a weight by shape index, takes the posed parts
 * from PosedParts and compares them with positions and directions worked out from the weight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::BlendShape;
using engine::MeshPart;
using engine::SkinnedMeshRenderer;

MeshPart Part(const std::string& name, const glm::vec3& position) {
    MeshPart p;
    p.name = name;
    p.position = position;
    return p;
}

class SkinnedMeshRendererTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        chest = &Object("chest").AddComponent<SkinnedMeshRenderer>();
        MeshPart lid = Part("Lid", {0.f, 1.f, 0.f});
        // Its own rotation shows that the shape turns in mesh space.
        lid.rotation = engine::EulerToQuat({0.f, 90.f, 0.f});
        // The order counts: the tests read PosedParts by index, 1 for the lid and 2 for the lock,
        // while the shapes find their parts by name.
        chest->SetParts({Part("Body", {0.f, 0.f, 0.f}), lid, Part("Lock", {0.f, 1.f, .5f})});
        BlendShape open;
        open.name = "Open";
        // The lid turns 90 degrees about x round a hinge at its back edge.
        open.offsets.push_back({"Lid", glm::vec3(0.f), engine::EulerToQuat({-90.f, 0.f, 0.f}), {0.f, 0.f, -.5f}});
        BlendShape lift;
        lift.name = "Lift";
        // glm::quat takes w first, so (1, 0, 0, 0) is no turn at all and this shape only moves the
        // lock.
        lift.offsets.push_back({"Lock", {0.f, 2.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(0.f)});
        // The position in this list is the index used for weights: Open is 0, Lift is 1.
        chest->SetBlendShapes({open, lift});
    }

    SkinnedMeshRenderer* chest = nullptr;
};

TEST_F(SkinnedMeshRendererTest, ShapesAreFoundByName) {
    EXPECT_EQ(chest->BlendShapeCount(), 2u);
    EXPECT_EQ(chest->GetBlendShapeIndex("Open"), 0);
    EXPECT_EQ(chest->GetBlendShapeIndex("Lift"), 1);
    // Names are matched with case, and -1 stands for no match.
    EXPECT_EQ(chest->GetBlendShapeIndex("open"), -1);
}

TEST_F(SkinnedMeshRendererTest, WeightsAreKeptWithinZeroToHundredAndBadIndicesIgnored) {
    struct Case {
        int index;
        float write;
        float read;
    };
    // Weights past either end stop at it, and NaN reads back as 0. Indices 2 and -1 lie outside
    // the two shapes, so the write has no effect and the read gives 0.
    const Case cases[] = {
        {0, 40.f, 40.f},  {0, 100.f, 100.f}, {0, 130.f, 100.f}, {0, -5.f, 0.f},
        {1, std::numeric_limits<float>::quiet_NaN(), 0.f}, {2, 50.f, 0.f}, {-1, 50.f, 0.f},
    };
    for (const Case& c : cases) {
        chest->SetBlendShapeWeight(c.index, c.write);
        EXPECT_FLOAT_EQ(chest->GetBlendShapeWeight(c.index), c.read) << c.index << " <- " << c.write;
    }
}

TEST_F(SkinnedMeshRendererTest, AMoveIsLinearInTheWeight) {
    for (const float weight : {0.f, 25.f, 50.f, 100.f}) {
        chest->SetBlendShapeWeight(1, weight);
        const auto parts = chest->PosedParts();
        // At weight 25 the lock has made a quarter of its move of 2, so y is 1 + 0.5 = 1.5.
        rendertest::ExpectNear(parts[2].position, {0.f, 1.f + 2.f * weight / 100.f, .5f}, 1e-5f,
                               "lock at " + std::to_string(weight));
        rendertest::ExpectNear(parts[1].position, {0.f, 1.f, 0.f}, 1e-6f, "lid untouched");
    }
}

TEST_F(SkinnedMeshRendererTest, ATurnAboutAPivotSwingsLikeAHinge) {
    struct Case {
        float weight;
        float degrees;
    };
    for (const Case c : {Case{0.f, 0.f}, Case{50.f, 45.f}, Case{100.f, 90.f}}) {
        chest->SetBlendShapeWeight(0, c.weight);
        const MeshPart lid = chest->PosedParts()[1];
        // The lid's centre sits half a unit in front of the hinge and swings
        // up and back round it.
        const float a = glm::radians(c.degrees);
        // The hinge lies at y = 1, z = -0.5. At weight 50 the angle is 45 degrees and the centre
        // is at about y = 1.354, z = -0.146; blending the end positions in a straight line would
        // miss this arc.
        rendertest::ExpectNear(lid.position, {0.f, 1.f + .5f * std::sin(a), -.5f + .5f * std::cos(a)}, 1e-5f,
                               "lid centre at " + std::to_string(c.weight));
        // The lid's own forward (turned to +x) lies on the hinge axis; its up
        // tips back with the turn.
        rendertest::ExpectNear(lid.rotation * glm::vec3(0.f, 0.f, 1.f), {1.f, 0.f, 0.f}, 1e-5f, "lid forward");
        rendertest::ExpectNear(lid.rotation * glm::vec3(0.f, 1.f, 0.f), {0.f, std::cos(a), -std::sin(a)}, 1e-5f,
                               "lid up at " + std::to_string(c.weight));
    }
}

TEST_F(SkinnedMeshRendererTest, ASinglePrimitiveIsMovedByTheUnnamedPart) {
    auto& bow = Object("bow").AddComponent<SkinnedMeshRenderer>();
    bow.SetPrimitive(engine::Primitive::Cylinder);
    BlendShape draw;
    draw.name = "Draw";
    draw.offsets.push_back({"", {0.f, 0.f, -1.f}, glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(0.f)});
    bow.SetBlendShapes({draw});
    bow.SetBlendShapeWeight(0, 30.f);

    const auto parts = bow.PosedParts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].primitive, engine::Primitive::Cylinder);
    // 30 percent of a move of -1 along z is -0.3.
    rendertest::ExpectNear(parts[0].position, {0.f, 0.f, -.3f}, 1e-6f, "drawn back");
}

TEST(MeshPartTest, LocalMatrixScalesThenTurnsThenMoves) {
    MeshPart p;
    p.position = {1.f, 2.f, 3.f};
    p.rotation = engine::EulerToQuat({0.f, 90.f, 0.f});
    p.scale = {2.f, 1.f, 1.f};
    // The part's +x end (1, 0, 0) is stretched to 2, turned towards -z, then moved.
    const glm::vec3 end = glm::vec3(p.LocalMatrix() * glm::vec4(1.f, 0.f, 0.f, 1.f));
    // Turning before scaling would leave the end one unit from the centre and give (1, 2, 2), so
    // this value pins the order.
    rendertest::ExpectNear(end, {1.f, 2.f, 1.f}, 1e-5f, "x end");
}

}  // namespace
