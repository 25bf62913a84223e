/*
 * Checks what a shot looks like: the bow closing over the reload, the recoil of the body, and the
 * aim line that turns with the weapon. The small scene is built in code, with the body kept
 * dormant until its model and components are all in place and then awakened in one step. Tests
 * then call Shoot directly, step frames of 1/60 s and read weights and positions after each.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Context.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Ease.h"
#include "game/weapon/Balista.h"
#include "game/weapon/BalistaAnimator.h"
#include "game/weapon/DirectionRenderer.h"
#include "game/weapon/ProjectilesSpawner.h"

namespace {

constexpr float Dt = 1.f / 60.f;

// A weapon turned a quarter right, with one body whose model hangs below it
// and carries the bow as its first blend shape.
class WeaponPresentationTest : public ::testing::Test {
protected:
    // Must stay above weapon and body, whose initialisers run in declaration order and create
    // their objects through it.
    engine::Context context;
    engine::GameObject& weapon = context.CreateObject("Weapon");
    engine::GameObject& body = context.CreateDormantObject("Body", &weapon.transform());
    engine::SkinnedMeshRenderer* model = nullptr;
    BalistaAnimator* animator = nullptr;

    void SetUp() override {
        // With the parent turned, its forward is no longer the world's. A recoil along the world's
        // z would then show up in the body's local x.
        weapon.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
        body.transform().SetLocalPosition({0.f, 0.f, 0.5f});
        auto& modelObject = context.CreateDormantObject("Model", &body.transform());
        model = &modelObject.AddComponent<engine::SkinnedMeshRenderer>();
        // The second shape is there to show that the animation leaves other shapes alone.
        model->SetBlendShapes({{"Bow", {}}, {"Other", {}}});
        body.AddComponent<ProjectilesSpawner>();
        animator = &body.AddComponent<BalistaAnimator>();
        body.AddComponent<Balista>();
        context.Awaken(body);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }
};

TEST_F(WeaponPresentationTest, TheBowGoesFrom100To0OverTheReloadDelayAlongInOutCirc) {
    body.GetComponent<Balista>()->Shoot(0.3f);
    EXPECT_EQ(model->GetBlendShapeWeight(0), 100.f) << "open at once, before the arrows leave";
    EXPECT_EQ(model->GetBlendShapeWeight(1), 0.f) << "only the first shape is the bow";
    // 18 frames of 1/60 s make exactly the 0.3 s reload, so t ends at 1. Halfway, at frame 9, the
    // curve gives 0.5 and the weight is about 50.
    for (int frame = 1; frame <= 18; ++frame) {
        context.Tick(Dt);
        const float t = static_cast<float>(frame) * Dt / 0.3f;
        EXPECT_NEAR(model->GetBlendShapeWeight(0), 100.f * (1.f - engine::Evaluate(engine::Ease::InOutCirc, t)), 0.05f)
            << "frame " << frame;
    }
    EXPECT_EQ(model->GetBlendShapeWeight(0), 0.f) << "at rest exactly when the reload ends";
}

TEST_F(WeaponPresentationTest, TheRecoilShakesTheBodyAlongItsParentsForwardAndReturnsToRest) {
    animator->Shoot(0.4f);
    float furthest = 0.f;
    for (int frame = 0; frame < 6; ++frame) {
        context.Tick(Dt);
        // In local space the parent's forward is z, so x and y must stay exactly 0 while z swings
        // around its rest value of 0.5.
        const glm::vec3 p = body.transform().LocalPosition();
        EXPECT_EQ(p.x, 0.f);
        EXPECT_EQ(p.y, 0.f);
        furthest = std::max(furthest, std::abs(p.z - 0.5f));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, 1.f + 1e-5f) << "a punch of one unit";
    // Makes eight frames in all, about 0.13 s. The recoil is over by then although the reload
    // lasts 0.4 s, so its length does not follow the delay.
    Run(2);
    EXPECT_EQ(body.transform().LocalPosition(), glm::vec3(0.f, 0.f, 0.5f));
}

// A very high shooting speed gives reloads shorter than the punch.
TEST_F(WeaponPresentationTest, VolleysFasterThanTheRecoilEachStartFromRestSoTheBodyDoesNotDrift) {
    // Each volley gets two frames, about 0.03 s, so the next one starts in the middle of a punch.
    // If a punch took the displaced position as its rest, twelve of them would add up to a lasting
    // offset.
    for (int volley = 0; volley < 12; ++volley) {
        animator->Shoot(0.f);
        Run(2);
    }
    // Gives the last punch 0.2 s to finish before the rest position is compared exactly.
    Run(12);
    EXPECT_EQ(body.transform().LocalPosition(), glm::vec3(0.f, 0.f, 0.5f));
    EXPECT_EQ(model->GetBlendShapeWeight(0), 0.f) << "a reload of 0 closes the bow at once";
}

TEST_F(WeaponPresentationTest, TheAimLineIsSixUnitsLongFollowsTheBallistaAndGoesWithIt) {
    auto& lineObject = context.CreateDormantObject("AimLine", &body.transform());
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    lineObject.AddComponent<DirectionRenderer>();
    // The body was awakened in SetUp before this child existed, so the child needs its own call,
    // made once both its components are on.
    context.Awaken(lineObject);
    for (float turn : {0.f, 30.f, 135.f}) {
        SCOPED_TRACE(turn);
        weapon.transform().SetLocalEulerAngles({0.f, 90.f + turn, 0.f});
        context.Tick(Dt);
        const auto points = line.WorldPositions();
        ASSERT_EQ(points.size(), 2u);
        const glm::vec3 from = lineObject.transform().Position();
        EXPECT_NEAR(glm::length(points[0] - from), 0.f, 1e-5f);
        EXPECT_NEAR(glm::length(points[1] - points[0]), 6.f, 1e-4f);
        // Both vectors have length 1, so a dot product of 1 means that the line points along the
        // object's forward.
        EXPECT_NEAR(glm::dot(glm::normalize(points[1] - points[0]), lineObject.transform().Forward()), 1.f, 1e-5f);
    }
    EXPECT_TRUE(line.Enabled());
    // Only the body is switched here, yet the line's own enabled flag has to follow it in both
    // directions.
    body.SetActive(false);
    EXPECT_FALSE(line.Enabled()) << "out of sight with the body that carries it";
    body.SetActive(true);
    EXPECT_TRUE(line.Enabled());
}

}  // namespace
