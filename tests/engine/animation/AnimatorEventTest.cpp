/*
 * Plays clips on one object and checks which animation events reach its receivers, in what order
 * and at what game time. A tick of the context advances the animator, which calls the recorder for
 * the events it passes, and the recorder writes them to the log that the tests compare. The cases
 * cover speed changes, pauses, frames longer than a clip and state changes. The last ones change
 * or destroy the animator from inside a handler, while it is still working through a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/animation/AnimatorTestSupport.h"

namespace {

using animation_test::Controller;
using animation_test::EventRecorder;
using animation_test::Operations;
using animation_test::Raised;
using Names = std::vector<std::string>;

// An event is raised in the frame that reaches its time, so it may come up to one Dt late; the
// upper bounds in the tests allow for that.
constexpr float Dt = 1.f / 60.f;

// A looping strike of 1 s that lands half-way through.
constexpr const char* StrikeController = R"({
    "states": [{"name": "Attack", "length": 1, "loop": true, "events": [{"normalizedTime": 0.5, "operation": "Attack"}]}]
})";

// The order of the members matters. The recorder keeps a reference to the log, and members are
// destroyed in reverse order, so the log is declared first to outlive the context and its
// components.
struct AnimatorEventTest : ::testing::Test {
    std::vector<Raised> log;
    engine::Context context;
    engine::GameObject& object = context.CreateObject("Creature");
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    // The names this recorder answers to; it turns down others.
    EventRecorder& recorder = object.AddComponent<EventRecorder>(log, Names{"Attack", "A", "B", "First", "Second"});

    void Run(float seconds, float dt = Dt) {
        // Rounds because the float quotient can fall just short of a whole number, and a plain
        // cast would then drop a frame.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) context.Tick(dt);
    }
};

TEST_F(AnimatorEventTest, StrikesFollowThePlaybackSpeed) {
    struct Case {
        float speed;
        int strikesIn10Seconds;
    };
    // Strike k lands at (0.5 + k) / speed seconds.
    const Case cases[] = {{1.f, 10}, {2.f, 20}, {1.f / 1.25f, 8}, {1.f / 1.5625f, 6}, {0.f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed);
        log.clear();
        // Setting the controller again restarts the clip at 0 for each speed. The game clock runs
        // on from case to case, so times are taken relative to start.
        animator.SetController(Controller(StrikeController));
        animator.SetSpeed(c.speed);
        const double start = context.time().GameTime();
        Run(10.f);
        ASSERT_EQ(log.size(), static_cast<size_t>(c.strikesIn10Seconds));
        for (size_t k = 0; k < log.size(); ++k) {
            // At speed 0 the log is empty, so this division is not reached.
            const double due = (0.5 + static_cast<double>(k)) / c.speed;
            const double at = log[k].gameTime - start;
            // The 1e-4 absorbs the rounding that builds up as frame times are added.
            EXPECT_GE(at, due - 1e-4) << "strike " << k;
            EXPECT_LT(at, due + Dt + 1e-4) << "strike " << k;
        }
    }
}

TEST_F(AnimatorEventTest, SpeedChangedMidClipMovesTheNextStrike) {
    animator.SetController(Controller(StrikeController));
    Run(0.3f);
    animator.SetSpeed(2.f);  // the remaining 0.2 s of clip before the strike take 0.1 s
    Run(0.2f);
    ASSERT_EQ(log.size(), 1u);
    // Due at 0.3 + 0.1 = 0.4 s; at the old speed it would have been 0.5 s.
    EXPECT_NEAR(log[0].gameTime, 0.4, Dt + 1e-4);
}

TEST_F(AnimatorEventTest, LongFrameRaisesEveryPassInOrderAndEachOnce) {
    animator.SetController(Controller(R"({
        "states": [{"name": "Flap", "length": 0.25, "loop": true,
                    "events": [{"time": 0, "operation": "A"}, {"time": 0.1, "operation": "B"}]}]
    })"));
    context.Tick(1.f);  // four whole passes and the start of a fifth
    EXPECT_EQ(Operations(log), (Names{"A", "B", "A", "B", "A", "B", "A", "B", "A"}));
    log.clear();
    context.Tick(0.05f);  // 1.0 to 1.05: nothing new, the A at 1.0 has been raised
    EXPECT_TRUE(log.empty());
    // From 1.05 to 1.11 the fifth pass, which began at 1.0, goes by its B at 1.1.
    context.Tick(0.06f);
    EXPECT_EQ(Operations(log), (Names{"B"}));
}

TEST_F(AnimatorEventTest, LoopFarShorterThanAFrameRaisesABoundedNumberOfPasses) {
    // Level data refuses such lengths; an asset built in code may still have
    // one, and the pass count must not overflow.
    for (const float length : {1e-6f, 1e-30f, 1e-45f}) {
        SCOPED_TRACE(::testing::Message() << "length " << length);
        auto asset = std::make_shared<engine::AnimatorControllerAsset>();
        asset->states.push_back({"Buzz", length, true, {{0.f, "A"}}});
        animator.SetController(asset);
        size_t total = 0;
        // Later frames are checked too, as the limit must hold for each frame and not just for the
        // first after the controller is set.
        for (int frame = 0; frame < 3; ++frame) {
            log.clear();
            context.Tick(Dt);
            EXPECT_LE(log.size(), 1001u) << "frame " << frame << ": at most 1000 passes after the first";
            total += log.size();
        }
        EXPECT_GE(total, 1001u) << "the first frame plays its passes";
    }
}

TEST_F(AnimatorEventTest, ClipThatDoesNotLoopRaisesItsEventsOnce) {
    animator.SetController(Controller(R"({
        "states": [{"name": "Die", "length": 1,
                    "events": [{"time": 0.5, "operation": "A"}, {"time": 1, "operation": "B"}]}]
    })"));
    // Runs well past the end: B sits exactly at the clip's last moment and must be raised, but not
    // again while the clip is held there.
    Run(3.f);
    EXPECT_EQ(Operations(log), (Names{"A", "B"}));
}

TEST_F(AnimatorEventTest, EnteredStateRaisesAnEventAtItsStart) {
    animator.SetController(Controller(R"({
        "parameters": [{"name": "go", "type": "trigger"}],
        "states": [{"name": "Idle", "length": 1, "loop": true},
                   {"name": "Jump", "length": 1, "events": [{"time": 0, "operation": "A"}]}],
        "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"parameter": "go"}]}]
    })"));
    Run(0.5f);
    animator.SetTrigger("go");
    // The frame that takes the transition also raises the event at 0 s of the new state.
    context.Tick(Dt);
    EXPECT_EQ(Operations(log), (Names{"A"}));
    Run(2.f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorEventTest, LeavingAStateBeforeItsEventSkipsIt) {
    animator.SetController(Controller(R"({
        "parameters": [{"name": "stop", "type": "trigger"}],
        "states": [{"name": "Attack", "length": 1, "loop": true, "events": [{"time": 0.5, "operation": "Attack"}]},
                   {"name": "Idle", "length": 1, "loop": true}],
        "transitions": [{"from": "Attack", "to": "Idle", "conditions": [{"parameter": "stop"}]}]
    })"));
    // Stops at 0.4 s, just short of the strike at 0.5 s. The 2 s that follow would show a strike
    // left over from the old state.
    Run(0.4f);
    animator.SetTrigger("stop");
    Run(2.f);
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimatorEventTest, DisabledAnimatorOrPausedGameRaisesNothingAndResumesWhereItStood) {
    animator.SetController(Controller(StrikeController));
    Run(0.25f);
    animator.SetEnabled(false);
    Run(3.f);
    EXPECT_TRUE(log.empty());
    animator.SetEnabled(true);
    context.time().SetTimeScale(0.f);
    Run(3.f);
    EXPECT_TRUE(log.empty());
    // Neither pause moved the clip, so half of the way to the strike is left.
    EXPECT_NEAR(animator.StateTime(), 0.25, 1e-4);
    context.time().SetTimeScale(1.f);
    // Game time went on while the animator was disabled, so the wait is measured from here: 0.5 -
    // 0.25 = 0.25 s.
    const double resumed = context.time().GameTime();
    Run(0.5f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NEAR(log[0].gameTime - resumed, 0.25, Dt + 1e-4);
}

TEST_F(AnimatorEventTest, EveryEnabledReceiverOfTheObjectIsCalled) {
    std::vector<Raised> otherLog;
    auto& second = object.AddComponent<EventRecorder>(otherLog, Names{"Attack"});
    auto& off = object.AddComponent<EventRecorder>(otherLog, Names{"Attack"});
    off.SetEnabled(false);
    // Sits on another object, which the events of this animator must not reach.
    auto& elsewhere = context.CreateObject("Other").AddComponent<EventRecorder>(otherLog, Names{"Attack"});
    (void)second;
    (void)elsewhere;
    animator.SetController(Controller(StrikeController));
    // Long enough for the one strike at 0.5 s. Three recorders share otherLog, so a single entry
    // there means that two of them stayed silent.
    Run(0.6f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(otherLog.size(), 1u);  // the second one only
}

TEST_F(AnimatorEventTest, EventThatNoReceiverKnowsIsCounted) {
    animator.SetController(Controller(R"({
        "states": [{"name": "S", "length": 1, "loop": true,
                    "events": [{"time": 0.2, "operation": "Unknown"}, {"time": 0.4, "operation": "A"}]}]
    })"));
    Run(0.5f);
    EXPECT_EQ(Operations(log), (Names{"A"}));
    // The recorder returned false for "Unknown", which raises the count but does not hold up the A
    // at 0.4 s. The run ends before the clip comes round, so the count is 1.
    EXPECT_EQ(animator.UnhandledEventCount(), 1);
}

TEST_F(AnimatorEventTest, HandlerThatDisablesTheAnimatorStopsTheRestOfTheFrame) {
    animator.SetController(Controller(R"({
        "states": [{"name": "S", "length": 1,
                    "events": [{"time": 0.1, "operation": "First"}, {"time": 0.2, "operation": "Second"}]}]
    })"));
    // Runs inside OnAnimationEvent, so the animator is disabled in the middle of its own update.
    recorder.then = [&](EventRecorder&, std::string_view op) {
        if (op == "First") animator.SetEnabled(false);
    };
    context.Tick(0.3f);
    EXPECT_EQ(Operations(log), (Names{"First"}));
    // Playback stands at the event that stopped it; the other 0.2 s of the frame are dropped and
    // not made up for later.
    EXPECT_NEAR(animator.StateTime(), 0.1, 1e-5);
    animator.SetEnabled(true);
    // Goes on from 0.1 to 0.4 s, which passes "Second" without repeating "First".
    context.Tick(0.3f);
    EXPECT_EQ(Operations(log), (Names{"First", "Second"}));
}

TEST_F(AnimatorEventTest, HandlerThatDestroysTheObjectEndsItsEventsSafely) {
    animator.SetController(Controller(R"({
        "states": [{"name": "S", "length": 0.1, "loop": true, "events": [{"time": 0.05, "operation": "A"}]}]
    })"));
    recorder.then = [&](EventRecorder& r, std::string_view) { r.context().Destroy(r.gameObject()); };
    // Turns false once the animator is gone. After the tick the fixture's references to the object
    // and its components must not be used, so the test asks this one.
    const engine::Ref<engine::Animator> ref(&animator);
    context.Tick(1.f);  // ten passes in one frame, but the first destroys the object
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(ref);
    context.Tick(1.f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorEventTest, HandlerThatReplacesTheControllerEndsTheOldClip) {
    // The animator holds the only reference to the first controller.
    animator.SetController(Controller(R"({
        "states": [{"name": "S", "length": 0.1, "loop": true, "events": [{"time": 0.05, "operation": "A"}]}]
    })"));
    // Swaps the controller while an event of the old one is being handled, so the old asset would
    // be freed in mid-use unless something else keeps it alive.
    recorder.then = [&](EventRecorder&, std::string_view) { animator.SetController(Controller(StrikeController)); };
    context.Tick(1.f);
    EXPECT_EQ(Operations(log), (Names{"A"}));
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    // The new clip starts at 0 and takes over none of the time left in this frame.
    EXPECT_EQ(animator.StateTime(), 0.0);
}

}  // namespace
