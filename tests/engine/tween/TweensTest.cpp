/*
 * Checks the tween runner itself: timing, curves, delays, kills, pauses, and callbacks that change
 * the runner while it advances. A tween reads its start through a getter, writes through a setter
 * and is tied to a target, whose death or kill ends it without a completion. The context's tick
 * drives it all, so the tests count frames of 1/60 s and look at the frame before an event as well
 * as the event itself. The fixture tweens a plain float and counts the writes, which shows whether
 * a stopped tween is still at work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::TweenOptions;

constexpr float Dt = 1.f / 60.f;

// A float with a log of every write, on a scene object that is its target.
struct TweensTest : ::testing::Test {
    // The plain members come before the context so that they outlive the callbacks it holds. The
    // object and runner references are taken from the context and must stay below it.
    float value = 0.f;
    int writes = 0;
    std::vector<std::string> log;
    engine::Context context;
    engine::GameObject& object = context.CreateObject("Target");
    engine::Tweens& tweens = engine::Tweens::Of(context);

    // Builds a tween on the scene object whose getter and setter go through the fixture, so a test
    // can change the value behind the tween's back or count its writes.
    engine::TweenHandle TweenValue(float end, float duration, TweenOptions options = {}) {
        return tweens.To<float>(
            object, [this] { return value; },
            [this](const float& v) {
                value = v;
                ++writes;
            },
            end, duration, std::move(options));
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }
};

TEST_F(TweensTest, TheRunnerOfAContextIsMadeOnceAndRunsInItsFrame) {
    // The fixture has already asked for the runner once, so an equal address means that no second
    // one was made.
    EXPECT_EQ(&engine::Tweens::Of(context), &tweens);
    TweenValue(1.f, 1.f, {.ease = Ease::Linear});
    Run(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweensTest, ReachesItsEndExactlyOnTheLastFrameOfItsDuration) {
    struct Case {
        float duration;
        int framesBeforeEnd;
    };
    // 0.3 s is 18 frames, so 17 must leave the tween unfinished. As 1/60 is not exact in binary,
    // the added steps may miss the duration by a rounding error, and the end must still come on
    // the right frame.
    const Case cases[] = {{1.f, 59}, {0.5f, 29}, {0.3f, 17}, {0.1f, 5}};
    for (const auto& c : cases) {
        bool completed = false;
        value = 0.f;
        TweenValue(7.f, c.duration, {.ease = Ease::Linear, .onComplete = [&] { completed = true; }});
        Run(c.framesBeforeEnd);
        EXPECT_LT(value, 7.f) << c.duration;
        EXPECT_FALSE(completed) << c.duration;
        Run(1);
        EXPECT_EQ(value, 7.f) << c.duration;
        EXPECT_TRUE(completed) << c.duration;
        // An empty runner also means that the next case starts without a leftover tween writing to
        // the same value.
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweensTest, FollowsItsCurveAndTheDefaultCurveWhereNoneIsNamed) {
    struct Case {
        bool named;
        Ease ease;
        float atHalf;
    };
    // Values at t = 0.5: OutQuad gives 1 - 0.5 * 0.5 = 0.75, InQuint gives 0.5 to the fifth power,
    // and OutBack is already past its end.
    const Case cases[] = {
        {false, Ease::Linear, 0.75f},  // the default, OutQuad
        {true, Ease::Linear, 0.5f},
        {true, Ease::InQuint, 0.03125f},
        {true, Ease::OutBack, 1.0876975f},
    };
    for (const auto& c : cases) {
        value = 0.f;
        TweenOptions options;
        // Left unset for the first case, whose own ease then serves just the failure message.
        if (c.named) options.ease = c.ease;
        TweenValue(1.f, 1.f, options);
        Run(30);
        EXPECT_NEAR(value, c.atHalf, 1e-3f) << engine::EnumName(c.ease);
        Run(30);
        EXPECT_EQ(value, 1.f);
    }
}

TEST_F(TweensTest, ReadsItsStartValueWhenItStarts) {
    // No delay: read at once, so a later change of the value is overwritten.
    value = 2.f;
    // The start of 2 is taken inside this call, so halfway to 4 is 3. Read on the first frame
    // instead, it would be 100 and halfway would be 52.
    TweenValue(4.f, 1.f, {.ease = Ease::Linear});
    value = 100.f;
    Run(30);
    EXPECT_NEAR(value, 3.f, 1e-3f);
    // Finishes the first tween, which would otherwise go on writing over the values set below.
    Run(30);

    // With a delay: read when the delay is over.
    value = 0.f;
    TweenValue(10.f, 1.f, {.ease = Ease::Linear, .delay = 0.5f});
    Run(15);
    // Set halfway through the 30 frames of delay. The tween then runs from 6 to 10 and passes 8 at
    // half time; from the earlier 0 it would pass 5.
    value = 6.f;
    Run(15);
    EXPECT_EQ(value, 6.f);
    Run(30);
    EXPECT_NEAR(value, 8.f, 1e-3f);
    Run(30);
    EXPECT_EQ(value, 10.f);
}

TEST_F(TweensTest, ADelayWritesNothingUntilItIsOver) {
    bool completed = false;
    TweenValue(1.f, 0.5f, {.ease = Ease::Linear, .delay = 0.5f, .onComplete = [&] { completed = true; }});
    Run(29);
    EXPECT_EQ(writes, 0);
    // A tween still waiting out its delay counts as active on its target.
    EXPECT_TRUE(tweens.IsTweening(object));
    // Brings the total to 59 frames, one short of the 30 of delay and 30 of duration.
    Run(30);
    EXPECT_FALSE(completed);
    Run(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweensTest, ZeroDurationWritesTheEndAtOnceOrAfterItsDelay) {
    int completions = 0;
    // With no delay the write and the completion both happen inside the call, before a frame is
    // run, so the handle comes back already inactive.
    const auto handle = TweenValue(5.f, 0.f, {.onComplete = [&] { ++completions; }});
    EXPECT_EQ(value, 5.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.Active());
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // The delay still holds for a zero duration: 0.25 s is 15 frames, and the value stays at 5
    // until then.
    TweenValue(-3.f, 0.f, {.delay = 0.25f, .onComplete = [&] { ++completions; }});
    EXPECT_EQ(value, 5.f);
    Run(15);
    EXPECT_EQ(value, -3.f);
    EXPECT_EQ(completions, 2);
    // A negative duration counts as none.
    TweenValue(9.f, -1.f);
    EXPECT_EQ(value, 9.f);
}

TEST_F(TweensTest, KillStopsWhereItIsWithoutCompleting) {
    bool completed = false;
    TweenValue(1.f, 1.f, {.ease = Ease::Linear, .onComplete = [&] { completed = true; }});
    Run(30);
    const float stoppedAt = value;
    const int writesBefore = writes;
    // Kill returns how many tweens it ended, so the repeat below finds none and returns 0.
    EXPECT_EQ(tweens.Kill(object), 1);
    // Twice as many frames as the tween had left, so one that survived would show.
    Run(60);
    EXPECT_EQ(value, stoppedAt);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tweens.IsTweening(object));
    EXPECT_EQ(tweens.Kill(object), 0);
}

TEST_F(TweensTest, KillTouchesOnlyTheTweensOfItsTarget) {
    engine::GameObject& other = context.CreateObject("Other");
    float otherValue = 0.f;
    tweens.To<float>(
        other, [&] { return otherValue; }, [&](const float& v) { otherValue = v; }, 1.f, 1.f);
    // A transform is a target of its own, apart from its object.
    float transformValue = 0.f;
    tweens.To<float>(
        object.transform(), [&] { return transformValue; }, [&](const float& v) { transformValue = v; }, 1.f, 1.f);
    TweenValue(1.f, 1.f);
    // Has not started yet, but is counted by the kill all the same, which makes 2 with the running
    // one.
    const auto waiting = TweenValue(2.f, 1.f, {.delay = 5.f});

    EXPECT_EQ(tweens.Kill(object), 2);
    EXPECT_FALSE(waiting.Active());
    Run(60);
    // Killed before the first frame, so nothing was written; starting a tween only reads the
    // value.
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(otherValue, 1.f);
    EXPECT_EQ(transformValue, 1.f);
}

TEST_F(TweensTest, AHandleKillsItsOwnTweenOnly) {
    float second = 0.f;
    const auto first = TweenValue(1.f, 1.f);
    // Shares its target with the first tween, so killing by target would end both; the handle must
    // pick out one.
    tweens.To<float>(
        object, [&] { return second; }, [&](const float& v) { second = v; }, 1.f, 1.f);
    Run(10);
    EXPECT_TRUE(first.Active());
    first.Kill();
    EXPECT_FALSE(first.Active());
    Run(60);
    EXPECT_LT(value, 1.f);
    EXPECT_EQ(second, 1.f);
    // A handle made without a tween may be asked and simply reports that it is not active.
    EXPECT_FALSE(engine::TweenHandle().Active());
}

TEST_F(TweensTest, StandsStillWhileTheGameIsPaused) {
    bool completed = false;
    TweenValue(1.f, 1.f, {.ease = Ease::Linear, .delay = 0.5f, .onComplete = [&] { completed = true; }});
    // Covers the 30 frames of delay and 15 of the 60 of movement, so the pause falls in the middle
    // of the tween.
    Run(45);
    const float before = value;
    context.time().SetTimeScale(0.f);
    Run(600);
    EXPECT_EQ(value, before);
    EXPECT_FALSE(completed);
    context.time().SetTimeScale(1.f);
    // 45 frames of movement are left after the pause, and this stops one short. If the paused
    // frames had counted, the tween would long be over.
    Run(44);
    EXPECT_FALSE(completed);
    Run(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweensTest, FollowsTheTimeScale) {
    context.time().SetTimeScale(2.f);
    TweenValue(1.f, 1.f, {.ease = Ease::Linear});
    // At double speed 15 frames count as 0.5 s, half of the duration.
    Run(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweensTest, ADestroyedTargetEndsItsTweensQuietly) {
    bool completed = false;
    TweenValue(1.f, 1.f, {.onComplete = [&] { completed = true; }});
    bool delayedCalled = false;
    // A delayed call belongs to a target too. It would be due on frame 30, well after the target
    // is gone.
    tweens.DelayedCall(object, 0.5f, [&] { delayedCalled = true; });
    Run(10);
    context.Destroy(object);
    Run(1);  // destruction is carried out at the end of this frame
    // Taken after the frame of the destruction, in which the tween may still have written.
    const int writesBefore = writes;
    Run(120);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(delayedCalled);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, ATargetAlreadyGoneStartsNothing) {
    engine::GameObject& doomed = context.CreateObject("Doomed");
    // The reference is kept past the destruction, so the runner is handed a target that no longer
    // exists.
    engine::Ref<engine::GameObject> ref(&doomed);
    context.Destroy(doomed);
    Run(1);
    bool touched = false;
    // The zero duration makes the test strict: with a live target the write and the completion
    // would happen inside this call. Here not even the getter may run.
    const auto handle = tweens.To<float>(
        ref, [&] { touched = true; return 0.f; }, [&](const float&) { touched = true; }, 1.f, 0.f,
        {.onComplete = [&] { touched = true; }});
    EXPECT_FALSE(handle.Active());
    EXPECT_FALSE(touched);
}

TEST_F(TweensTest, TweensAdvanceInTheOrderTheyWereStarted) {
    for (int i = 0; i < 3; ++i)
        tweens.DelayedCall(object, 0.1f, [this, i] { log.push_back("call" + std::to_string(i)); });
    // All three calls fall due on the sixth frame, so the log can show the order within one frame.
    Run(6);
    EXPECT_EQ(log, (std::vector<std::string>{"call0", "call1", "call2"}));
}

TEST_F(TweensTest, ADelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    tweens.DelayedCall(object, 1.f, [&] { ++calls; });
    Run(59);
    EXPECT_EQ(calls, 0);
    Run(1);
    EXPECT_EQ(calls, 1);
    // A further second would show a call that repeats.
    Run(60);
    EXPECT_EQ(calls, 1);
}

// Starts tweens from a component step, as game code does.
class Starter : public engine::Component {
public:
    // Keeps a reference, so the float must outlive the component. In the fixture it does, being
    // declared before the context.
    explicit Starter(float& value) : _value(value) {}
    bool start = false;

protected:
    void OnFrame() override {
        if (!start) return;
        // Cleared before the tween is made, so that one request starts one tween and not a new one
        // on every frame.
        start = false;
        engine::Tweens::Of(context()).To<float>(
            *this, [this] { return _value; }, [this](const float& v) { _value = v; }, 1.f, 1.f,
            {.ease = Ease::Linear});
    }

private:
    float& _value;
};

TEST_F(TweensTest, ATweenStartedDuringAFrameFirstAdvancesOnTheNext) {
    auto& starter = object.AddComponent<Starter>(value);
    Run(1);
    starter.start = true;
    // The component starts its tween during this frame. Had the tween advanced in it as well, it
    // would end one frame early, within the 59 that follow.
    Run(1);
    EXPECT_EQ(value, 0.f);
    Run(59);
    EXPECT_LT(value, 1.f);
    Run(1);
    EXPECT_EQ(value, 1.f);
}

// Completions that reshape the runner while it is advancing.
TEST_F(TweensTest, ACompletionMayChainTheNextTween) {
    // 0.2 s, then 0.5 s started by the completion: done 0.7 s after the start.
    TweenValue(1.f, 0.2f, {.onComplete = [this] { TweenValue(0.f, 0.5f, {.onComplete = [this] { log.push_back("done"); }}); }});
    // The first tween ends on frame 12 and its completion starts the second, which first advances
    // on frame 13 and needs 30 frames. That makes 42, so nothing is logged after 41.
    Run(41);
    EXPECT_TRUE(log.empty());
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweensTest, ACompletionMayStartManyTweensAndKillOthers) {
    float later = 0.f;
    int laterCompletions = 0;
    engine::GameObject& other = context.CreateObject("Other");
    // Runs while the runner is going through its tweens, on the sixth frame. The tweens it adds
    // must not advance in that same frame, and the one it kills has not had its turn yet.
    TweenValue(1.f, 0.1f, {.onComplete = [&] {
                               // Enough to reallocate the runner's list mid-advance.
                               for (int i = 0; i < 200; ++i) TweenValue(2.f, 0.1f);
                               tweens.Kill(other);
                           }});
    // Ends on the same frame, after the first: killed before it is reached.
    tweens.To<float>(
        other, [&] { return later; }, [&](const float& v) { later = v; }, 1.f, 0.1f,
        {.onComplete = [&] { ++laterCompletions; }});
    Run(6);
    EXPECT_EQ(laterCompletions, 0);
    EXPECT_LT(later, 1.f);
    // The new tweens started on the frame just run, so all 200 are still active; they need the
    // next 6 frames.
    EXPECT_EQ(tweens.ActiveCount(), 200u);
    Run(6);
    EXPECT_EQ(value, 2.f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, ACompletionMayKillAllAndStartAfresh) {
    TweenValue(1.f, 0.1f, {.onComplete = [this] {
                               // Kills the other tween from inside a completion. The tween started
                               // on the next line comes after the kill and must survive it.
                               tweens.KillAll();
                               TweenValue(3.f, 0.1f);
                           }});
    // Would complete on frame 30 and leave its mark in the log, had the kill missed it.
    TweenValue(1.f, 0.5f, {.onComplete = [this] { log.push_back("killed one completed"); }});
    Run(60);
    EXPECT_EQ(value, 3.f);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweensTest, ACompletionMayDestroyTheTargetOfOtherTweens) {
    engine::GameObject& other = context.CreateObject("Other");
    float otherValue = 0.f;
    int otherWrites = 0;
    // Destroys the target of a tween that is still to be advanced. The object goes at the end of
    // the frame, so the writes are counted after that frame and not before.
    TweenValue(1.f, 0.1f, {.onComplete = [&] { context.Destroy(other); }});
    tweens.To<float>(
        other, [&] { return otherValue; },
        [&](const float& v) {
            otherValue = v;
            ++otherWrites;
        },
        1.f, 1.f, {.onComplete = [this] { log.push_back("other completed"); }});
    Run(6);
    const int writesWhenDestroyed = otherWrites;
    Run(60);
    EXPECT_EQ(otherWrites, writesWhenDestroyed);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweensTest, ACompletionMayDestroyItsOwnTarget) {
    TweenValue(1.f, 0.1f, {.onComplete = [this] {
                               context.Destroy(object);
                               // Started on an object already due to be destroyed in this frame.
                               // The value stays at 1, so this tween must not get as far as its
                               // first step.
                               TweenValue(5.f, 0.1f);
                           }});
    Run(30);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, ASetterThatKillsItsTweenPreventsTheCompletion) {
    bool completed = false;
    tweens.To<float>(
        object, [this] { return value; },
        [this](const float& v) {
            value = v;
            // The kill comes from within the write of the end value. The runner has to notice it
            // after the setter returns, or the completion would still follow.
            if (v >= 1.f) tweens.Kill(object);
        },
        1.f, 0.1f, {.onComplete = [&] { completed = true; }});
    Run(10);
    EXPECT_EQ(value, 1.f);
    EXPECT_FALSE(completed);
}

// Runs a vector, a colour and a float side by side. Components move independently: y of the vector
// goes from 0 to -4 and passes -2 halfway, while the colour's w starts and ends at 1 and does not
// move.
TEST_F(TweensTest, TweensTheOtherValueKinds) {
    glm::vec2 v2(0.f);
    glm::vec4 colour(1.f, 1.f, 1.f, 1.f);
    tweens.To<glm::vec2>(
        object, [&] { return v2; }, [&](const glm::vec2& v) { v2 = v; }, glm::vec2(2.f, -4.f), 1.f,
        {.ease = Ease::Linear});
    tweens.To<glm::vec4>(
        object, [&] { return colour; }, [&](const glm::vec4& v) { colour = v; }, glm::vec4(1.f, 0.f, 0.f, 1.f), 1.f,
        {.ease = Ease::Linear});
    // FromTo takes its start as an argument and has no getter, so the -1 plays no part. Halfway
    // from 100 to 0 is 50.
    float bare = -1.f;
    tweens.FromTo<float>(object, 100.f, 0.f, [&](const float& v) { bare = v; }, 1.f, {.ease = Ease::Linear});
    Run(30);
    EXPECT_NEAR(v2.x, 1.f, 1e-4f);
    EXPECT_NEAR(v2.y, -2.f, 1e-4f);
    EXPECT_NEAR(colour.y, 0.5f, 1e-4f);
    EXPECT_EQ(colour.w, 1.f);
    EXPECT_NEAR(bare, 50.f, 1e-2f);
    Run(30);
    EXPECT_EQ(v2, glm::vec2(2.f, -4.f));
    EXPECT_EQ(colour, glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(bare, 0.f);
}

TEST_F(TweensTest, AComponentTargetDiesWithItsObject) {
    auto& starter = object.AddComponent<Starter>(value);
    bool completed = false;
    tweens.To<float>(
        starter, [this] { return value; }, [this](const float& v) { value = v; }, 1.f, 1.f,
        {.onComplete = [&] { completed = true; }});
    // The component is a target of its own, so asking for its object finds nothing, although
    // destroying that object ends the tween.
    EXPECT_TRUE(tweens.IsTweening(starter));
    EXPECT_FALSE(tweens.IsTweening(object));
    context.Destroy(object);
    Run(120);
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 1.f);
}

}  // namespace
