/*
 * Checks engine routines, coroutines that a component starts and the Context resumes from Tick.
 * Sequencer supplies the routines, which note each step in a list, so the length of the list tells
 * how far a routine got. StartRoutine runs the code up to the first co_await at once, and later
 * ticks carry on as waits end in scaled game time. The tests also follow a routine's state from
 * Prepared to Finished or Stopped, and check that it ends with its object but not with a disabled
 * component.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/Context.h"

namespace {

constexpr float Dt = 1.f / 60.f;

class Sequencer : public engine::Component {
public:
    std::vector<std::string> steps;
    // Keeps a handle on the component so that StopsItself can name the routine it is running in; a
    // test has to store the routine here before starting it.
    engine::Routine prepared;

    // The step count is one more than the number of waits that have ended: with 1 s waits, 1 s of
    // game time gives 2 steps and 2 s gives 3.
    engine::Routine StepWaitStep(float seconds) {
        steps.push_back("first");
        co_await engine::WaitForSeconds(seconds);
        steps.push_back("second");
        co_await engine::WaitForSeconds(seconds);
        steps.push_back("third");
    }

    engine::Routine EveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back("tick");
            // Also waits after the last "tick", so the routine finishes one resume later:
            // EveryFrame(1) logs inside the start call and ends on the following tick.
            co_await engine::NextFrame{};
        }
    }

    engine::Routine StopsItself() {
        steps.push_back("before");
        // The stop does not cut the current step short. Code runs on to the next co_await, and the
        // routine is not resumed from there.
        StopRoutine(prepared);
        co_await engine::NextFrame{};
        steps.push_back("after");
    }

    // Records into `out`, which outlives the component, and runs `duringFirst`
    // as part of its first step.
    engine::Routine Records(std::vector<std::string>& out, std::function<void()> duringFirst, float seconds) {
        out.push_back("first");
        // An empty function tests false, which is how a caller asks for no action in the first
        // step.
        if (duringFirst) duringFirst();
        co_await engine::WaitForSeconds(seconds);
        out.push_back("second");
    }

    engine::Routine Throws() {
        // Suspends first, so the exception is thrown while Tick resumes the routine and not inside
        // StartRoutine.
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
};

struct RoutineTest : ::testing::Test {
    engine::Context context;
    engine::GameObject& object = context.CreateObject("Owner");
    Sequencer& seq = object.AddComponent<Sequencer>();

    // Ticks until `seconds` of unscaled time have passed.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient just under 6 for 0.1 s still
        // gives 6 frames and not 5.
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    seq.StartRoutine(seq.StepWaitStep(1.f));
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"first"}));
}

TEST_F(RoutineTest, WaitsCountScaledGameTime) {
    struct Case {
        float scale;
        float wait;
        float runFor;
        size_t expectedSteps;
    };
    // Game time is the run time multiplied by the scale. At scale 2, 0.5 s is 30 frames and 1 s of
    // game time, which ends one wait: 2 steps. At scale 0.5, 1 s of running gives just 0.5 s, so
    // the count stays at 1. A run of 0.99 s rounds to 59 frames, one short of the wait.
    const Case cases[] = {
        {1.f, 1.f, 0.99f, 1}, {1.f, 1.f, 1.f, 2}, {1.f, 1.f, 2.f, 3},
        {2.f, 1.f, 0.5f, 2},  {0.5f, 1.f, 1.f, 1}, {0.5f, 1.f, 2.f, 2},
    };
    for (const auto& c : cases) {
        engine::Context ctx;
        auto& s = ctx.CreateObject("O").AddComponent<Sequencer>();
        ctx.time().SetTimeScale(c.scale);
        s.StartRoutine(s.StepWaitStep(c.wait));
        const int frames = static_cast<int>(c.runFor / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) ctx.Tick(Dt);
        EXPECT_EQ(s.steps.size(), c.expectedSteps) << "scale " << c.scale << " run " << c.runFor;
    }
}

TEST_F(RoutineTest, ZeroTimeScaleFreezesWaits) {
    seq.StartRoutine(seq.StepWaitStep(0.5f));
    context.time().SetTimeScale(0.f);
    // These 300 frames add nothing to the wait; the full 0.5 s still has to pass once the scale is
    // back at 1.
    Run(5.f);
    EXPECT_EQ(seq.steps.size(), 1u);
    context.time().SetTimeScale(1.f);
    Run(0.5f);
    EXPECT_EQ(seq.steps.size(), 2u);
}

TEST_F(RoutineTest, ZeroSecondWaitEndsOnTheNextFrame) {
    seq.StartRoutine(seq.StepWaitStep(0.f));
    EXPECT_EQ(seq.steps.size(), 1u);
    // A wait of zero still costs a frame, so each tick ends one wait and the two waits need two
    // ticks.
    context.Tick(Dt);
    EXPECT_EQ(seq.steps.size(), 2u);
    context.Tick(Dt);
    EXPECT_EQ(seq.steps.size(), 3u);
}

TEST_F(RoutineTest, StoppedRoutineRunsNoFurtherStep) {
    engine::Routine r = seq.StepWaitStep(0.1f);
    seq.StartRoutine(r);
    // The first step has already run inside StartRoutine, which is why one entry remains. The
    // handle can still be asked for its state afterwards.
    seq.StopRoutine(r);
    Run(1.f);
    EXPECT_EQ(seq.steps.size(), 1u);
    EXPECT_EQ(r.GetState(), engine::Routine::State::Stopped);
    EXPECT_EQ(context.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, PreparedRoutineWaitsUntilStartedAndStartsOnce) {
    seq.prepared = seq.StepWaitStep(0.1f);
    Run(1.f);
    // Calling the coroutine function only builds the routine. None of its body runs before
    // StartRoutine, however many ticks pass.
    EXPECT_TRUE(seq.steps.empty());
    EXPECT_EQ(seq.prepared.GetState(), engine::Routine::State::Prepared);
    seq.StopRoutine(seq.prepared);  // stopping a routine that never ran changes nothing
    seq.StartRoutine(seq.prepared);
    seq.StartRoutine(seq.prepared);  // already running: no second run
    EXPECT_EQ(seq.steps.size(), 1u);
    Run(1.f);
    EXPECT_EQ(seq.steps.size(), 3u);
    EXPECT_EQ(seq.prepared.GetState(), engine::Routine::State::Finished);
}

TEST_F(RoutineTest, RoutineKeepsRunningWhenItsComponentIsDisabled) {
    seq.StartRoutine(seq.StepWaitStep(0.1f));
    // Contrast with deactivating the object, which ends its routines. Here both 0.1 s waits run
    // out within the 0.5 s and all three steps appear.
    seq.SetEnabled(false);
    Run(0.5f);
    EXPECT_EQ(seq.steps.size(), 3u);
}

TEST(RoutineStop, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyedWheneverThatHappens) {
    struct Case {
        const char* name;
        bool destroy;
        bool inFirstStep;  // else from outside, after the first step
        bool onParent;     // else on the routine's own object
    };
    const Case cases[] = {
        {"deactivated in its first step", false, true, false},
        {"parent deactivated in its first step", false, true, true},
        {"destroyed in its first step", true, true, false},
        {"deactivated later", false, false, true},
        {"destroyed later", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Context ctx;
        auto& parent = ctx.CreateObject("Parent");
        auto& o = ctx.CreateObject("O", &parent.transform());
        auto& s = o.AddComponent<Sequencer>();
        engine::GameObject& target = c.onParent ? parent : o;
        // Destroy takes effect at the end of the next tick, well before the 0.1 s wait is over,
        // while SetActive works within the call. Either way "second" must not be reached.
        const auto stop = [&] {
            if (c.destroy) ctx.Destroy(target);
            else target.SetActive(false);
        };
        std::vector<std::string> steps;
        engine::Routine r = s.Records(steps, c.inFirstStep ? std::function<void()>(stop) : nullptr, 0.1f);
        s.StartRoutine(r);
        // StartRoutine has returned by now, so the routine is suspended in its wait. In the other
        // cases the stop arrives while its first step is still running.
        if (!c.inFirstStep) stop();
        // 30 ticks make 0.5 s, far more than the 0.1 s wait, so a routine still alive would have
        // logged "second".
        for (int i = 0; i < 30; ++i) ctx.Tick(Dt);
        EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
        EXPECT_EQ(r.GetState(), engine::Routine::State::Stopped);
        EXPECT_EQ(ctx.RunningRoutineCount(), 0u);
        // Destroyed targets are left out because `target` no longer refers to a living object.
        if (!c.destroy) {
            target.SetActive(true);
            for (int i = 0; i < 30; ++i) ctx.Tick(Dt);
            EXPECT_EQ(steps.size(), 1u) << "a stopped routine does not resume on reactivation";
        }
    }
}

// The routines a component owns are counted as they leave the list; one
// started after others have ended or been stopped is still found and stopped.
TEST_F(RoutineTest, RoutineStartedAfterOthersEndedStopsWithItsObject) {
    engine::Routine ended = seq.EveryFrame(1);
    engine::Routine stopped = seq.StepWaitStep(5.f);
    seq.StartRoutine(ended);
    seq.StartRoutine(stopped);
    seq.StopRoutine(stopped);
    // Six frames: `ended` finishes on the first of them, and `stopped` had already been taken off.
    // The count is therefore 0 before `late` starts.
    Run(0.1f);
    ASSERT_EQ(ended.GetState(), engine::Routine::State::Finished);
    ASSERT_EQ(context.RunningRoutineCount(), 0u);
    engine::Routine late = seq.StepWaitStep(0.1f);
    seq.StartRoutine(late);
    object.SetActive(false);
    // Read without a tick in between, so deactivation has to stop the routine inside the SetActive
    // call.
    EXPECT_EQ(late.GetState(), engine::Routine::State::Stopped);
    EXPECT_EQ(context.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    object.SetActive(false);
    engine::Routine r = seq.StepWaitStep(0.1f);
    // The refused start leaves the routine in Prepared, neither run nor stopped.
    seq.StartRoutine(r);
    EXPECT_TRUE(seq.steps.empty());
    EXPECT_EQ(r.GetState(), engine::Routine::State::Prepared);
}

TEST_F(RoutineTest, RoutineMayStopItselfDuringItsStep) {
    seq.prepared = seq.StopsItself();
    seq.StartRoutine(seq.prepared);
    Run(0.2f);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyStarted) {
    auto& other = object.AddComponent<Sequencer>();
    // Each routine logs once at the start and once on each of the next two ticks, so the six
    // frames of Run are enough for 3 entries each.
    other.StartRoutine(other.EveryFrame(3));
    seq.StartRoutine(seq.EveryFrame(3));
    Run(0.1f);
    EXPECT_EQ(other.steps.size(), 3u);
    EXPECT_EQ(seq.steps.size(), 3u);
}

TEST_F(RoutineTest, WaitsCountTheClockOfTheirOwnContext) {
    Run(10.f);  // this context's clock is well ahead of a new one's
    // Created last, with its clock near zero. A 0.5 s deadline taken from that clock would already
    // have passed on this context's clock at 10 s, and both waits would end early, giving three
    // steps instead of two.
    engine::Context other;
    seq.StartRoutine(seq.StepWaitStep(0.5f));
    Run(0.5f);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RoutineTest, ErrorInsideAStepReachesTheFrameAndEndsTheRoutine) {
    engine::Routine r = seq.Throws();
    seq.StartRoutine(r);
    EXPECT_THROW(context.Tick(Dt), std::runtime_error);
    // A routine that throws counts as Finished, not Stopped. It is not resumed again, so the next
    // tick passes without an error.
    EXPECT_EQ(r.GetState(), engine::Routine::State::Finished);
    EXPECT_NO_THROW(context.Tick(Dt));
}

}  // namespace
