/*
 * Checks the built-in models by name, their parts and palettes, and the poses computed from those
 * parts. Models are looked up in a library made by each test, and the part lists then go through
 * blend shapes or named animation states. The blend shape test compares two routes to the same
 * pose: shapes applied to an outside part list, and the renderer's own posed parts.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>

#include "app/renderer/ModelLibrary.h"
#include "engine/core/Context.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

const char* const EnemyModels[] = {"Enemy.Default", "Enemy.WithShield", "Enemy.Armored",
                                   "Enemy.ArmoredLarge", "Enemy.Dino", "Enemy.Fat"};

// Finds the highest top edge among the parts, taking half of the vertical scale above each centre:
// a part at y 1 with scale 0.6 reaches 1.3. Rotation is ignored, so a tilted part is only
// approximated, and the result is never below 0.
float Height(const Model& m) {
    float top = 0.f;
    for (const auto& p : m.parts) top = std::max(top, p.position.y + 0.5f * p.scale.y);
    return top;
}

TEST(ModelLibrary, KnowsTheGamesModelsAndNothingElse) {
    const ModelLibrary library;
    for (const char* name : {"Balista", "Balista.Double", "Arrow", "Coin", "Chest", "Satelit", "Wall", "Arena", "Zone.Ice", "Zone.Fire",
                             "Shield", "Shield.Boss", "Armor.Helmet", "Armor.Plate", "Armor.Pad"}) {
        const Model* m = library.Find(name);
        ASSERT_NE(m, nullptr) << name;
        // The cast would turn a negative index into a huge one, so this one comparison covers both
        // ends of the palette.
        for (const auto& p : m->parts) EXPECT_LT(static_cast<size_t>(p.material), m->palette.size()) << name << " " << p.name;
    }
    // A prefix shared by several models is not a name in itself; lookup needs the full name.
    EXPECT_EQ(library.Find("Enemy"), nullptr);
    EXPECT_EQ(library.Find(""), nullptr);
}

TEST(ModelLibrary, TheSixEnemiesDifferInColourPartsOrSize) {
    const ModelLibrary library;
    std::set<std::tuple<float, float, float>> colours;
    std::set<std::pair<size_t, int>> shapes;
    for (const char* name : EnemyModels) {
        const Model* m = library.Find(name);
        ASSERT_NE(m, nullptr) << name;
        const glm::vec4 c = m->palette[0].color;
        colours.insert({c.x, c.y, c.z});
        // Height is cut to tenths, so 1.87 counts as 18 and tiny differences do not make a new
        // shape.
        shapes.insert({m->parts.size(), static_cast<int>(Height(*m) * 10.f)});
        EXPECT_GT(Height(*m), 1.2f) << name;
    }
    EXPECT_EQ(colours.size(), 6u);
    // One repeated shape is allowed among the six, as long as its colour differs.
    EXPECT_GE(shapes.size(), 5u);
    // Both lookups can be dereferenced because the loop above has already asserted that they are
    // not null.
    EXPECT_GT(Height(*library.Find("Enemy.ArmoredLarge")), 1.3f * Height(*library.Find("Enemy.Armored")));
}

// A model drawn in place of a skinned renderer's parts is posed by that
// renderer's shapes exactly as its own parts would be.
TEST(ModelLibrary, BlendShapesPoseModelPartsAsTheSkinnedRendererDoes) {
    const ModelLibrary library;
    const Model& ballista = *library.Find("Balista");
    engine::BlendShape bow;
    bow.name = "Bow";
    bow.offsets.push_back({"BowLeft", {0.f, 0.f, -0.2f}, glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)), {0.5f, 0, 0}});
    // glm takes w first, so this quaternion is the identity: the string moves without turning.
    bow.offsets.push_back({"String", {0.f, 0.f, -0.4f}, glm::quat(1, 0, 0, 0), {0, 0, 0}});

    engine::Context context;
    auto& object = context.CreateObject("Ballista");
    auto& skinned = object.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.SetParts(ballista.parts);
    skinned.SetBlendShapes({bow});
    for (float weight : {0.f, 35.f, 100.f}) {
        skinned.SetBlendShapeWeight(0, weight);
        // Each weight starts from a fresh copy of the unposed parts; reusing the list would pile
        // one pose on top of the last.
        std::vector<engine::MeshPart> parts = ballista.parts;
        skinned.ApplyBlendShapes(parts);
        const auto expected = skinned.PosedParts();
        ASSERT_EQ(parts.size(), expected.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_NEAR(glm::distance(parts[i].position, expected[i].position), 0.f, 1e-5f) << parts[i].name << " " << weight;
            // A quaternion and its negative are the same rotation, so the dot product may be 1 or
            // -1.
            EXPECT_NEAR(std::abs(glm::dot(parts[i].rotation, expected[i].rotation)), 1.f, 1e-5f) << parts[i].name;
        }
    }
}

// Both launchers of the double ballista carry a bow the level's shape can
// draw, and the two bows stay apart.
TEST(ModelLibrary, TheDoubleBallistaHasTwoBowsSideBySide) {
    const ModelLibrary library;
    const Model& twin = *library.Find("Balista.Double");
    auto find = [&](const std::string& name) -> const engine::MeshPart* {
        for (const auto& p : twin.parts)
            if (p.name == name) return &p;
        return nullptr;
    };
    for (const char* name : {"BowLeft", "BowRight", "String", "SecondBowLeft", "SecondBowRight", "SecondString"})
        EXPECT_NE(find(name), nullptr) << name;
    const auto* firstRight = find("BowRight");
    const auto* secondLeft = find("SecondBowLeft");
    // The EXPECT checks above let the test run on after a failure, so this must stop it before the
    // pointers are used.
    ASSERT_TRUE(firstRight && secondLeft);
    // The right edge of the first bow must lie left of the second bow's left edge, each taken as
    // the centre plus or minus half the width.
    EXPECT_LT(firstRight->position.x + 0.5f * firstRight->scale.x, secondLeft->position.x - 0.5f * secondLeft->scale.x);
}

TEST(ModelLibrary, AnimationStatesPoseTheBodyAndLimbs) {
    const ModelLibrary library;
    const auto& parts = library.Find("Enemy.Default")->parts;
    // A missing leg also gives 0, which would pass the rest check but fail the walk check below.
    auto legZ = [](const ModelPose& pose) {
        for (const auto& p : pose.parts)
            if (p.name == "LegLeft") return p.position.z;
        return 0.f;
    };
    const ModelPose rest = ModelLibrary::Pose(parts, "Idle", 0.25f);
    EXPECT_EQ(rest.body, glm::mat4(1.f));
    EXPECT_EQ(legZ(rest), 0.f);
    // A quarter into a walk the legs swing apart and the body bobs up.
    const ModelPose walk = ModelLibrary::Pose(parts, "Walk", 0.25f);
    // The sign is dropped because either leg may lead.
    EXPECT_GT(std::abs(legZ(walk)), 0.1f);
    // Column 3 of a glm matrix holds the translation, so its y is the height of the bob.
    EXPECT_GT(walk.body[3].y, 0.f);
    // At the end of dying the figure lies on the ground: its up is horizontal.
    const ModelPose dead = ModelLibrary::Pose(parts, "Die", 1.f);
    // With w at 0 the translation has no effect and only the turned up direction is left.
    EXPECT_NEAR(glm::vec3(dead.body * glm::vec4(0, 1, 0, 0)).y, 0.f, 1e-5f);
    const ModelPose joy = ModelLibrary::Pose(parts, "EnemyCelebrate", 0.25f);
    EXPECT_GT(joy.body[3].y, 0.2f);
}

}  // namespace
