#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "app/platform/FrameLoop.h"
#include "app/platform/HeadlessPlatform.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/ShippedGameRun.h"

namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(run.Start({.trace = false}));
        session = run.session.get();
        loop = std::make_unique<FrameLoop>(platform, *session);
        loop->SetDraw([this](glm::ivec2 size) { drawnSizes.push_back(size); });
    }
    ~FrameLoopTest() override { loop.reset(); }
    double GameClock() { return session->context().time().UnscaledTime(); }

    testing_support::ShippedGameRun run{"frameloop"};
    GameSession* session = nullptr;
    std::vector<glm::ivec2> drawnSizes;
    HeadlessPlatform platform{{540, 960}};
    std::unique_ptr<FrameLoop> loop;
};

TEST_F(FrameLoopTest, GivesTheGameTheScreenSizeAndDrawsAtIt) {
    ASSERT_TRUE(loop->Step());
    EXPECT_EQ(engine::CanvasRegistry::Of(session->context()).ScreenSize(), glm::vec2(540.f, 960.f));
    platform.SetScreenSize({800, 600});
    // The clock has not moved since the first step, yet this step still passes on the new size and
    // draws.
    ASSERT_TRUE(loop->Step());
    EXPECT_EQ(engine::CanvasRegistry::Of(session->context()).ScreenSize(), glm::vec2(800.f, 600.f));
    EXPECT_EQ(drawnSizes, (std::vector<glm::ivec2>{{540, 960}, {800, 600}}));
    EXPECT_EQ(platform.PresentedFrames(), 2);
}

TEST_F(FrameLoopTest, RunsWholeFramesAsTheClockAllowsWithinLimits) {
    struct Case {
        double clockStep;
        int frames;
    };
    // The first step has no measured length; a stall is cut to the longest
    // step; what is left over waits for the next step.
    const Case cases[] = {{0.0, 1}, {0.05, 3}, {2.0, 6}, {0.01, 0}, {0.01, 1}};
    const double dt = 1.0 / 60.0;
    for (const Case& c : cases) {
        // The cases share one loop and depend on their order. The 2 s stall gives 6 frames, 0.1 s
        // of game time, instead of 120. After it, 0.01 s is less than a frame, and the next 0.01 s
        // makes 0.02 s, enough for one.
        platform.Advance(c.clockStep);
        const double before = GameClock();
        const int framesBefore = loop->Frames();
        ASSERT_TRUE(loop->Step());
        EXPECT_EQ(loop->Frames() - framesBefore, c.frames) << "clock step " << c.clockStep;
        EXPECT_NEAR(GameClock() - before, c.frames * dt, 1e-5) << "clock step " << c.clockStep;
    }
}

TEST_F(FrameLoopTest, ASuspendedPlatformStopsTheGameAndTheBackgroundTimeIsNotGiven) {
    ASSERT_TRUE(loop->Step());
    const double before = GameClock();
    platform.SetSuspended(true);
    // Three suspended steps wait 30 s each; after resuming, the game clock may gain one frame and
    // none of that time.
    platform.SetWaitDuration(30.0);
    platform.QueuePointer({PointerEvent::Kind::Press, {10.f, 10.f}, 0});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop->Step());
    EXPECT_EQ(GameClock(), before);
    EXPECT_EQ(platform.Waits(), 3);
    // The one frame presented is from the step before suspending; suspended steps present nothing.
    EXPECT_EQ(platform.PresentedFrames(), 1);

    platform.SetSuspended(false);
    ASSERT_TRUE(loop->Step());
    EXPECT_NEAR(GameClock() - before, 1.0 / 60.0, 1e-6);
    // The press made while hidden was dropped.
    EXPECT_FALSE(engine::EventSystem::Of(session->context()).IsPressed());
}

// Once the intro is over, a press in the middle of the screen lands on the
// start screen's tap area and waits there for its release.
TEST_F(FrameLoopTest, PointerEventsReachTheEventSystemInOrder) {
    // One frame per step plays 180 frames, 3 s of game time, without moving the platform's clock.
    loop->SetOneFramePerStep(true);
    for (int i = 0; i < 180; ++i) ASSERT_TRUE(loop->Step());
    loop->SetOneFramePerStep(false);
    ASSERT_TRUE(loop->Step());
    // A step with no frame due keeps the press for the next frame.
    platform.QueuePointer({PointerEvent::Kind::Press, {270.f, 480.f}, 0});
    ASSERT_TRUE(loop->Step());
    platform.Advance(0.001);
    ASSERT_TRUE(loop->Step());
    EXPECT_FALSE(engine::EventSystem::Of(session->context()).IsPressed(0));
    // Together with the 0.001 s before, 0.021 s have passed, more than the 0.0167 s of a frame, so
    // one frame runs and takes the press that was kept.
    platform.Advance(0.02);
    ASSERT_TRUE(loop->Step());
    EXPECT_TRUE(engine::EventSystem::Of(session->context()).IsPressed(0));
    loop->SetOneFramePerStep(true);
    platform.QueuePointer({PointerEvent::Kind::Release, {270.f, 480.f}, 0});
    ASSERT_TRUE(loop->Step());
    EXPECT_FALSE(engine::EventSystem::Of(session->context()).IsPressed(0));
}

TEST_F(FrameLoopTest, EndsOnAQuitRequestOrWhenTheBeforeFrameHookSaysSo) {
    int calls = 0;
    loop->SetOneFramePerStep(true);
    // The hook is asked before each frame and its third call says stop, so only two frames run.
    loop->SetBeforeFrame([&](double, float) { return ++calls < 3; });
    loop->Run();
    EXPECT_EQ(loop->Frames(), 2);

    // With the hook gone, only the quit request can end the loop, and it does so before another
    // frame runs.
    loop->SetBeforeFrame(nullptr);
    platform.RequestQuit();
    EXPECT_FALSE(loop->Step());
    EXPECT_EQ(loop->Frames(), 2);
}

// While the window is out of focus the game stands still but the loop goes
// on drawing; the tap that brings it back is not the game's.
TEST_F(FrameLoopTest, LosingFocusPausesUntilATapThatTheGameNeverSees) {
    loop->SetOneFramePerStep(true);
    for (int i = 0; i < 180; ++i) ASSERT_TRUE(loop->Step());
    const double before = GameClock();
    const int drawn = static_cast<int>(drawnSizes.size());
    platform.LoseFocus();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(loop->Step());
    EXPECT_TRUE(session->Paused());
    EXPECT_EQ(GameClock(), before);
    // The run time goes on through the pause, 30 steps of 1/60 s. Measuring it from the game
    // clock's value also requires that both clocks agreed until the focus was lost.
    EXPECT_NEAR(session->RunTime() - before, 30.0 / 60.0, 1e-6);
    EXPECT_EQ(static_cast<int>(drawnSizes.size()), drawn + 30);

    auto& events = engine::EventSystem::Of(session->context());
    platform.QueuePointer({PointerEvent::Kind::Press, {270.f, 480.f}, 0});
    // The tap ends the pause within this step, which already runs one game frame.
    ASSERT_TRUE(loop->Step());
    EXPECT_FALSE(session->Paused());
    EXPECT_FALSE(events.IsPressed(0));
    EXPECT_NEAR(GameClock() - before, 1.0 / 60.0, 1e-6);
    // The release belongs to the tap that was swallowed, so it must not reach the game or stay in
    // the queue either.
    platform.QueuePointer({PointerEvent::Kind::Release, {270.f, 480.f}, 0});
    ASSERT_TRUE(loop->Step());
    EXPECT_EQ(events.QueuedCount(), 0u);
    // The next press is the game's again.
    platform.QueuePointer({PointerEvent::Kind::Press, {270.f, 480.f}, 0});
    ASSERT_TRUE(loop->Step());
    EXPECT_TRUE(events.IsPressed(0));
}

// A window that opens under the pointer of a display without a window
// manager reports a focus loss before its first frame.
TEST_F(FrameLoopTest, AFocusLossBeforeTheFirstFrameLetsTheGameStart) {
    loop->SetOneFramePerStep(true);
    platform.LoseFocus();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop->Step());
    EXPECT_FALSE(session->Paused());
    EXPECT_NEAR(GameClock(), 3.0 / 60.0, 1e-6);
    EXPECT_EQ(session->context().time().FrameCount(), 3);
}

TEST_F(FrameLoopTest, OneFramePerStepIgnoresTheClockAndAScreenSizeOverridesThePlatform) {
    loop->SetOneFramePerStep(true);
    loop->SetScreenSize(glm::ivec2(300, 400));
    // By the clock, 5 s would give several frames, up to the limit for one step; in this mode the
    // step still runs exactly one.
    platform.Advance(5.0);
    ASSERT_TRUE(loop->Step());
    EXPECT_NEAR(GameClock(), 1.0 / 60.0, 1e-6);
    EXPECT_EQ(drawnSizes.back(), glm::ivec2(300, 400));
}

}  // namespace
