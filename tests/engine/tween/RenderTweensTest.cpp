/*
 * Ticks whole engine frames to check that tweens on materials and blend shape weights reach their
 * values through the renderers that own them. Each test starts a tween from a renderer's current
 * value, runs a counted number of 1/60 s frames and reads the result back from the renderer. The
 * tweens follow the context's scaled time, and one whose renderer is destroyed ends without
 * completing.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/tween/RenderTweens.h"

namespace {

constexpr float Dt = 1.f / 60.f;

struct RenderTweensTest : ::testing::Test {
    engine::Context context;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();

    engine::MeshRenderer& MakeRenderer(const char* name) {
        auto& r = context.CreateObject(name).AddComponent<engine::MeshRenderer>();
        r.SetSharedMaterials({shared});
        return r;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }
};

TEST_F(RenderTweensTest, FadingOneRenderersMaterialFadesNoOther) {
    auto& fading = MakeRenderer("Fading");
    auto& other = MakeRenderer("Other");
    // Half a second is 30 frames, so the 15 before the first check bring alpha from 1 halfway to
    // 0.
    engine::TweenAlpha(fading.GetMaterial(), 0.f, 0.5f, {.ease = engine::Ease::Linear});
    Run(15);
    EXPECT_NEAR(fading.GetMaterial().Color().w, 0.5f, 1e-4f);
    Run(15);
    EXPECT_EQ(fading.GetMaterial().Color().w, 0.f);
    EXPECT_EQ(other.GetMaterial().Color().w, 1.f);
    EXPECT_EQ(shared->Color().w, 1.f) << "the shared asset is untouched";
}

TEST_F(RenderTweensTest, ColourTweenEndsOnItsColourAndStopsWithItsRenderer) {
    auto& r = MakeRenderer("Box");
    bool completed = false;
    engine::TweenColor(r.GetMaterial(), {1.f, 0.f, 0.f, 1.f}, 0.2f, {.onComplete = [&] { completed = true; }});
    Run(12);
    EXPECT_EQ(r.GetMaterial().Color(), glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_TRUE(completed);

    auto& doomed = MakeRenderer("Doomed");
    // Cleared because the first tween has set it, and the check below must see only the second.
    completed = false;
    engine::TweenColor(doomed.GetMaterial(), {0.f, 0.f, 1.f, 1.f}, 1.f, {.onComplete = [&] { completed = true; }});
    context.Destroy(doomed.gameObject());
    Run(90);
    EXPECT_FALSE(completed) << "a released material ends its tween quietly";
    EXPECT_EQ(engine::Tweens::Of(context).ActiveCount(), 0u);
}

TEST_F(RenderTweensTest, BlendShapeWeightFollowsTheTweenAndFreezesWhilePaused) {
    auto& lid = context.CreateObject("Chest").AddComponent<engine::SkinnedMeshRenderer>();
    engine::BlendShape open;
    open.name = "Open";
    lid.SetBlendShapes({open});
    engine::TweenBlendShapeWeight(lid, 0, 100.f, 1.f, {.ease = engine::Ease::Linear});
    Run(30);
    EXPECT_NEAR(lid.GetBlendShapeWeight(0), 50.f, 1e-2f);
    // At scale 0 the next 60 frames add no time; if counted, they would have carried the weight
    // from 50 to 100.
    context.time().SetTimeScale(0.f);
    Run(60);
    EXPECT_NEAR(lid.GetBlendShapeWeight(0), 50.f, 1e-2f);
    context.time().SetTimeScale(1.f);
    Run(30);
    EXPECT_EQ(lid.GetBlendShapeWeight(0), 100.f);
}

}  // namespace
