/*
 * Checks the player's entrance and exit frame by frame and the switch between two cameras. The
 * first tests use the small level, whose player starts at height -2 and turned by 180 degrees, and
 * read its transform as frames pass. The camera test needs no level: it builds its objects by hand
 * and fills the private reference through the type registry.
 */
#include <gtest/gtest.h>

#include "engine/render/VirtualCamera.h"
#include "game/flow/CamerasSwitcher.h"
#include "game/flow/PlayerShowAnimation.h"
#include "engine/ui/Image.h"
#include "tests/game/flow/LevelFixture.h"

namespace {

class IntroTest : public testing_support::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        LoadScene(testing_support::SmallLevel);
    }
    engine::Transform& Ballista() { return Find("Player")->transform(); }
};

// Notes the frame in which the rise ends and whether the bar shows then.
struct RiseWatcher {
    engine::Context* context;
    engine::Image* bar;
    // Stays at -1 until the rise has ended, which no real frame count can be.
    int64_t frame = -1;
    bool barShown = false;
    void OnComplete() {
        frame = context->time().FrameCount();
        // Read inside the callback, so it shows the bar in that very step and not a few frames
        // later.
        barShown = bar->Alpha() == 1.f;
    }
};

TEST_F(IntroTest, RiseEndsOneSecondAfterCreationWithTheHealthBarShownInThatStep) {
    auto& bar = *Find("HealthFill")->GetComponent<engine::Image>();
    RiseWatcher watcher{&context, &bar};
    // Subscribed before the first frame runs, so the end of the rise cannot be missed.
    Get<PlayerShowAnimation>().ShowAnimationComplete.Subscribe(&watcher, &RiseWatcher::OnComplete);
    EXPECT_EQ(bar.Alpha(), 0.f) << "hidden at once when the rise starts";
    // 0.99 seconds round to 59 frames, one short of the end; the three frames run below go past
    // it.
    Run(0.99f);
    EXPECT_EQ(watcher.frame, -1);
    EXPECT_EQ(bar.Alpha(), 0.f);
    Run(0.05f);
    EXPECT_EQ(watcher.frame, 60) << "exactly one second at 60 frames a second";
    EXPECT_TRUE(watcher.barShown);
    EXPECT_NEAR(Ballista().LocalPosition().y, 0.f, 1e-5f);
    EXPECT_NEAR(engine::QuatToEuler(Ballista().LocalRotation()).y, 0.f, 1e-3f);
}

TEST_F(IntroTest, HidePlayerSinksInOneSecondAndTurnsAwayInTwo) {
    // Lets the rise finish first, so that hiding starts from height 0 and rotation 0.
    Run(1.1f);
    Get<PlayerShowAnimation>().HidePlayer();
    Run(1.f);
    EXPECT_NEAR(Ballista().LocalPosition().y, -2.f, 1e-4f) << "back at its laid-out height";
    Run(1.f);
    // The direction is compared instead of the angle, because 180 and -180 degrees are the same
    // rotation.
    const glm::vec3 forward = Ballista().Forward();
    EXPECT_NEAR(forward.z, -1.f, 1e-3f) << "turned to (0, 180, 0)";
}

TEST(CamerasSwitcher, GameCameraThenStartCameraBringsTheStartCameraBack) {
    engine::Context context;
    auto& startCamera = context.CreateObject("StartCamera").AddComponent<engine::VirtualCamera>();
    // Kept dormant so that the switcher has its camera reference before it wakes.
    auto& switcherObject = context.CreateDormantObject("Cameras");
    auto& switcher = switcherObject.AddComponent<CamerasSwitcher>();
    engine::data::TypeRegistry registry;
    registry.Register<CamerasSwitcher>("CamerasSwitcher");
    std::unordered_map<std::string, engine::GameObject*> ids{{"start", &startCamera.gameObject()}};
    engine::data::DecodeContext ctx;
    ctx.ids = &ids;
    // Sets the field as a level file would: "start" is looked up in the ids map, which the context
    // holds by pointer and which must therefore live until this call is done.
    registry.Find("CamerasSwitcher")->FindField("_startCamera")->apply(&switcher, {{"ref", "start"}}, "", ctx);
    context.Awaken(switcherObject);

    switcher.GameCamera();
    EXPECT_FALSE(startCamera.gameObject().ActiveSelf());
    switcher.StartCamera();
    EXPECT_TRUE(startCamera.gameObject().ActiveSelf());
}

}  // namespace
