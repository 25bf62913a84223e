/*
 * Tests how a brain component drives a real camera from a set of virtual cameras: which one is
 * live, when the view cuts and how it blends. Virtual cameras are created first and the brain
 * last, because it takes over the live pose as soon as it is added. Tests then switch cameras on
 * or off, tick the context and read the pose from the brain's own object. The registry decides
 * which camera is live, and the brain follows that choice on a tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/VirtualCamera.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::CameraBrain;
using engine::VirtualCamera;

class CameraBrainTest : public rendertest::RenderFixture {
protected:
    VirtualCamera& Virtual(const std::string& name, int priority, const glm::vec3& position, float yaw = 0.f,
                           float fov = 60.f) {
        auto& o = Object(name, position);
        o.transform().SetEulerAngles({0.f, yaw, 0.f});
        auto& v = o.AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        v.SetFieldOfView(fov);
        return v;
    }

    // The camera starts far from every virtual camera used here, so a brain that failed to take
    // over the live pose would be noticed at once. The blend time is set after the brain is added
    // and so affects later switches only.
    CameraBrain& Brain(float blend) {
        auto& o = Object("main camera", {100.f, 100.f, 100.f});
        o.AddComponent<engine::Camera>().SetMain(true);
        auto& brain = o.AddComponent<CameraBrain>();
        brain.SetDefaultBlend(blend);
        return brain;
    }

    glm::vec3 CameraPosition(const CameraBrain& brain) const { return brain.transform().Position(); }
    float CameraFov(const CameraBrain& brain) const { return brain.GetComponent<engine::Camera>()->FieldOfView(); }
};

TEST_F(CameraBrainTest, TheHighestPriorityWinsAndTheLatestEnabledBreaksTies) {
    auto& low = Virtual("low", 5, {});
    auto& high = Virtual("high", 20, {});
    auto& tie = Virtual("tie", 20, {});
    auto& registry = engine::RenderRegistry::Of(context);

    // Steps build on each other, so each expected camera depends on all changes made before it,
    // and the order of the table matters.
    struct Step {
        const char* label;
        std::function<void()> change;
        VirtualCamera* live;
    };
    // Priority is compared first, then how recently a camera was enabled. Raising low to 30 wins
    // without enabling it again, and once it is off, high beats tie at 20 because it was
    // re-enabled later. With none enabled the result is null.
    const Step steps[] = {
        {"later of the tie", [] {}, &tie},
        {"tie switched off", [&] { tie.gameObject().SetActive(false); }, &high},
        {"tie back: enabled last", [&] { tie.gameObject().SetActive(true); }, &tie},
        {"re-enabling makes it the latest", [&] { high.SetEnabled(false); high.SetEnabled(true); }, &high},
        {"priority read live", [&] { low.SetPriority(30); }, &low},
        {"only the low one off", [&] { low.SetEnabled(false); }, &high},
        {"none left", [&] { high.SetEnabled(false); tie.SetEnabled(false); }, nullptr},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(registry.LiveVirtualCamera(), s.live) << s.label;
    }
}

TEST_F(CameraBrainTest, TheBrainCutsToTheLiveCameraWhenEnabled) {
    Virtual("start", 20, {0.f, 5.f, -5.f}, 0.f, 40.f);
    auto& brain = Brain(.5f);
    // Checked without a tick, so the first pose must be applied while the brain is being added,
    // despite the blend time of 0.5.
    rendertest::ExpectNear(CameraPosition(brain), {0.f, 5.f, -5.f}, 1e-5f, "no blend in from the layout");
    EXPECT_FLOAT_EQ(CameraFov(brain), 40.f);
    EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraBrainTest, SwitchingWithoutBlendTimeCuts) {
    auto& start = Virtual("start", 20, {0.f, 5.f, -5.f});
    Virtual("game", 10, {0.f, 10.f, -10.f}, 90.f);
    auto& brain = Brain(0.f);

    // Leaves the camera with priority 10 as the only candidate. With a blend time of zero, one
    // short tick must reach its full pose and rotation.
    start.gameObject().SetActive(false);
    context.Tick(.02f);
    rendertest::ExpectNear(CameraPosition(brain), {0.f, 10.f, -10.f}, 1e-5f, "game camera");
    EXPECT_NEAR(brain.transform().EulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(brain.ActiveVirtualCamera()->gameObject().Name(), "game");

    start.gameObject().SetActive(true);
    context.Tick(.02f);
    rendertest::ExpectNear(CameraPosition(brain), {0.f, 5.f, -5.f}, 1e-5f, "start camera is back");
}

TEST_F(CameraBrainTest, ABlendEasesFromTheShownPoseToTheNewCamera) {
    auto& start = Virtual("start", 20, {0.f, 0.f, 0.f}, 0.f, 40.f);
    Virtual("game", 10, {0.f, 10.f, 0.f}, 0.f, 60.f);
    auto& brain = Brain(.5f);

    start.gameObject().SetActive(false);
    struct Step {
        float seconds;
        float progress;
        float height;  // 10 * smoothstep(progress)
    };
    // Each tick is a quarter of the 0.5 second blend. Smoothstep is 3t^2 - 2t^3, so t = 0.25 gives
    // 0.15625 and a height of 1.5625. The field of view uses the same eased value: 40 + 20 *
    // 0.15625 = 43.125.
    const Step steps[] = {{.125f, .25f, 1.5625f}, {.125f, .5f, 5.f}, {.125f, .75f, 8.4375f}, {.125f, 1.f, 10.f}};
    for (const Step& s : steps) {
        context.Tick(s.seconds);
        EXPECT_NEAR(brain.BlendProgress(), s.progress, 1e-5f);
        EXPECT_NEAR(CameraPosition(brain).y, s.height, 1e-4f) << s.progress;
        EXPECT_NEAR(CameraFov(brain), 40.f + 20.f * s.height / 10.f, 1e-3f) << s.progress;
    }
    EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
    auto& start = Virtual("start", 20, {0.f, 0.f, 0.f});
    Virtual("game", 10, {0.f, 10.f, 0.f});
    auto& brain = Brain(.5f);
    start.gameObject().SetActive(false);
    // Half of the blend time, which puts the camera at height 5 on its way to 10.
    context.Tick(.25f);
    ASSERT_NEAR(CameraPosition(brain).y, 5.f, 1e-4f);

    start.gameObject().SetActive(true);
    // A tick of zero length lets the brain notice the switch without advancing it. The new blend
    // must start at the shown height of 5; starting from the abandoned camera's pose would jump to
    // 10.
    context.Tick(0.f);
    EXPECT_NEAR(CameraPosition(brain).y, 5.f, 1e-4f) << "no jump";
    context.Tick(.25f);
    // The way back takes the full blend time again, so 0.25 seconds is half of it and the height
    // is midway between 5 and 0.
    EXPECT_NEAR(CameraPosition(brain).y, 2.5f, 1e-4f) << "halfway back";
    context.Tick(.25f);
    EXPECT_NEAR(CameraPosition(brain).y, 0.f, 1e-4f);
}

TEST_F(CameraBrainTest, BlendsStandStillWhilePausedUnlessUnscaled) {
    for (const bool unscaled : {false, true}) {
        // A separate context for each variant keeps the stopped clock and the finished switch out
        // of the other one.
        engine::Context run;
        auto& startObject = run.CreateObject("start");
        startObject.AddComponent<VirtualCamera>().SetPriority(20);
        auto& gameObject = run.CreateObject("game");
        gameObject.transform().SetPosition({0.f, 10.f, 0.f});
        gameObject.AddComponent<VirtualCamera>();
        auto& cameraObject = run.CreateObject("camera");
        cameraObject.AddComponent<engine::Camera>();
        auto& brain = cameraObject.AddComponent<CameraBrain>();
        brain.SetUseUnscaledTime(unscaled);

        // Time is stopped before the switch, so any progress seen afterwards can only come from
        // unscaled time.
        run.time().SetTimeScale(0.f);
        startObject.SetActive(false);
        run.Tick(.25f);
        // No blend time is set here, so the expected 0.5 after a quarter second relies on the
        // brain's default being 0.5 seconds.
        EXPECT_NEAR(brain.BlendProgress(), unscaled ? .5f : 0.f, 1e-5f) << unscaled;
        EXPECT_NEAR(brain.transform().Position().y, unscaled ? 5.f : 0.f, 1e-4f) << unscaled;
    }
}

TEST_F(CameraBrainTest, AFollowingCameraTracksItsTargetAndLooksAtAnother) {
    auto& target = Object("ballista", {4.f, 0.f, 2.f});
    auto& v = Virtual("follower", 10, {50.f, 50.f, 50.f});
    v.SetFollow(&target);
    v.SetFollowOffset({0.f, 6.f, -8.f});
    v.SetLookAt(&target);
    auto& brain = Brain(0.f);

    // Moved after the brain has taken its first pose, so the check below needs the follow position
    // to be worked out again on the tick: (4, 0, 12) + (0, 6, -8) = (4, 6, 4).
    target.transform().SetPosition({4.f, 0.f, 12.f});
    context.Tick(.02f);
    rendertest::ExpectNear(CameraPosition(brain), {4.f, 6.f, 4.f}, 1e-5f, "offset from the target");
    // The direction from the camera to the target is (0, -6, 8), which has length 10 and becomes
    // (0, -0.6, 0.8).
    rendertest::ExpectNear(brain.transform().Forward(), glm::normalize(glm::vec3(0.f, -6.f, 8.f)), 1e-5f,
                           "looking at the target");
    EXPECT_NEAR(brain.transform().Right().y, 0.f, 1e-5f) << "no roll";

    context.Destroy(target);
    context.Tick(.02f);  // the target goes at the end of this frame
    context.Tick(.02f);
    // Following must leave the virtual camera's own transform unchanged, since the pose it was
    // created with is what it returns to.
    rendertest::ExpectNear(CameraPosition(brain), {50.f, 50.f, 50.f}, 1e-5f, "its own pose once the target is gone");
}

}  // namespace
