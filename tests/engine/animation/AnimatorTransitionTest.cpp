/*
 * Steps an animator through a controller of six states by setting parameters and ticking frames of
 * fixed length, and checks the state and clip position it ends up in. A frame takes at most one
 * transition, chosen before the clip moves on, with those from any state tried ahead of the
 * state's own. Bools keep their value until set again, while a trigger is used up by the
 * transition it fires. The last tests cover access by name or id, refused parameters and a change
 * of controller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/engine/animation/AnimatorTestSupport.h"

namespace {

using engine::Animator;

// The five parameters and the states of a walking, striking creature.
constexpr const char* CreatureController = R"({
    "parameters": [
        {"name": "move", "type": "bool"}, {"name": "attack", "type": "bool"},
        {"name": "takeDamage", "type": "trigger"}, {"name": "die", "type": "trigger"},
        {"name": "celebrate", "type": "trigger"}
    ],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 1, "loop": true},
        {"name": "Walk", "length": 1, "loop": true},
        {"name": "Attack", "length": 1.2, "loop": true},
        {"name": "Hit", "length": 0.5},
        {"name": "Die", "length": 2},
        {"name": "Celebrate", "length": 1, "loop": true}
    ],
    "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "move", "equals": true}]},
        {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack", "equals": true}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "move", "equals": false}]},
        {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "attack", "equals": true}]},
        {"from": "Attack", "to": "Walk",
         "conditions": [{"parameter": "attack", "equals": false}, {"parameter": "move", "equals": true}]},
        {"from": "*", "to": "Hit", "conditions": [{"parameter": "takeDamage"}]},
        {"from": "Hit", "to": "Walk", "exitTime": 1},
        {"from": "*", "to": "Die", "conditions": [{"parameter": "die"}]},
        {"from": "*", "to": "Celebrate", "conditions": [{"parameter": "celebrate"}], "canTransitionToSelf": true}
    ]
})";

// Frames read as tenths of a second: Run(5) plays 0.5 s.
constexpr float Dt = 0.1f;

struct AnimatorTransitionTest : ::testing::Test {
    engine::Context context;
    Animator& animator = context.CreateObject("Creature").AddComponent<Animator>();

    // Starts each test in Idle with the bools false and no trigger set.
    AnimatorTransitionTest() { animator.SetController(animation_test::Controller(CreatureController)); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }
};

// Each step sets parameters once, ticks its number of frames and then compares the state. Steps
// build on each other within a case, so a bool set in one still holds in the next.
TEST_F(AnimatorTransitionTest, ParametersLeadFromStateToState) {
    struct Step {
        std::function<void(Animator&)> act;
        int frames;
        const char* state;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Where a step expects no change it often runs more than one frame, so that a late transition
    // would show. In the case about several conditions, attack turning false is not enough to
    // leave Attack while move is false too.
    const Case cases[] = {
        {"bool true starts a walk", {{[](Animator& a) { a.SetBool("move", true); }, 1, "Walk"}}},
        {"bool false ends it",
         {{[](Animator& a) { a.SetBool("move", true); }, 1, "Walk"},
          {[](Animator& a) { a.SetBool("move", false); }, 1, "Idle"}}},
        {"an unmet condition holds the state", {{[](Animator& a) { a.SetBool("move", false); }, 3, "Idle"}}},
        {"one transition per frame, the first listed wins",
         {{[](Animator& a) {
               // Both bools allow a way out of Idle, and the one to Walk is listed first. As
               // attack stays true, the next frame leads on from Walk to Attack without any
               // further call.
               a.SetBool("move", true);
               a.SetBool("attack", true);
           },
           1, "Walk"},
          {[](Animator&) {}, 1, "Attack"}}},
        {"every condition of a transition must hold",
         {{[](Animator& a) { a.SetBool("attack", true); }, 1, "Attack"},
          {[](Animator& a) { a.SetBool("attack", false); }, 2, "Attack"},
          {[](Animator& a) { a.SetBool("move", true); }, 1, "Walk"}}},
        {"a trigger leads from any state",
         {{[](Animator& a) { a.SetBool("attack", true); }, 1, "Attack"},
          {[](Animator& a) { a.SetTrigger("die"); }, 1, "Die"}}},
        {"transitions from any state come before the state's own",
         {{[](Animator& a) { a.SetBool("move", true); }, 1, "Walk"},
          {[](Animator& a) {
               // This alone would lead back to Idle, so ending in Hit shows that the transition
               // from any state was tried first.
               a.SetBool("move", false);
               a.SetTrigger("takeDamage");
           },
           1, "Hit"}}},
        {"a trigger set and reset before the frame does nothing",
         {{[](Animator& a) {
               a.SetTrigger("die");
               a.ResetTrigger("die");
           },
           2, "Idle"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one animator; setting the controller again takes it back to Idle and the
        // default parameters.
        animator.SetController(animation_test::Controller(CreatureController));
        int n = 0;
        for (const auto& step : c.steps) {
            step.act(animator);
            Run(step.frames);
            EXPECT_EQ(animator.CurrentStateName(), step.state) << "after step " << n++;
        }
    }
}

TEST_F(AnimatorTransitionTest, TriggerIsConsumedByTheTransitionItFires) {
    // Keeps the creature in Walk after the hit. With move false, Walk would lead on to Idle a
    // frame later.
    animator.SetBool("move", true);
    Run(1);
    animator.SetTrigger("takeDamage");
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    EXPECT_FALSE(animator.IsTriggerSet("takeDamage"));
    // Ten frames are twice the 0.5 s of the hit clip. A trigger that was still set would have
    // started Hit again in that time.
    Run(10);  // the hit clip ends and leads back to the walk, once
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTransitionTest, TriggerThatNoTransitionTakesStaysSet) {
    // The only transition into Die is from any state, not to itself.
    animator.SetTrigger("die");
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    Run(5);
    animator.SetTrigger("die");
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    // The frame that enters the state already counts towards its time, so 1 + 5 + 1 frames make
    // 0.7 s.
    EXPECT_NEAR(animator.StateTime(), 0.7, 1e-5);  // not restarted
    // No transition used it, so it waits until one does or until it is reset.
    EXPECT_TRUE(animator.IsTriggerSet("die"));
}

TEST_F(AnimatorTransitionTest, TransitionToSelfFromAnyStateRestartsOnlyWhenAllowed) {
    animator.SetTrigger("celebrate");
    Run(5);
    EXPECT_NEAR(animator.StateTime(), 0.5, 1e-5);
    animator.SetTrigger("celebrate");
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "Celebrate");
    // Restarted at 0 and then moved on by the same frame; without the restart it would be 0.6 s.
    EXPECT_NEAR(animator.StateTime(), 0.1, 1e-5);
    EXPECT_FALSE(animator.IsTriggerSet("celebrate"));
}

TEST_F(AnimatorTransitionTest, ExitTimeWaitsForTheEndOfTheClip) {
    animator.SetTrigger("takeDamage");
    // Transitions are looked at before the clip advances, so the end reached in the fifth frame is
    // acted on in the sixth.
    Run(5);  // 0.5 s of a 0.5 s clip: its end is reached in this frame
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    EXPECT_FLOAT_EQ(animator.ClipPhase(), 1.f);
    // Just one frame, because move is false and a second would lead on from Walk to Idle.
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTransitionTest, ExitTimeCountsPlaybackSpeed) {
    animator.SetSpeed(0.5f);
    animator.SetTrigger("takeDamage");
    // At half speed the 0.5 s clip takes 1 s, which is ten frames; the exit follows in the
    // eleventh.
    Run(10);
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTransitionTest, ClipPositionWrapsForLoopsAndHoldsAtTheEndOtherwise) {
    animator.SetBool("attack", true);
    Run(19);  // 1.9 s in a looping 1.2 s clip
    // Counts whole passes as well, so it goes above 1, while ClipPhase below keeps to the position
    // within the current pass: 1.9 - 1.2 = 0.7 s.
    EXPECT_NEAR(animator.NormalizedTime(), 1.9f / 1.2f, 1e-4f);
    EXPECT_NEAR(animator.ClipPhase(), 0.7f / 1.2f, 1e-4f);
    animator.SetTrigger("die");
    // Die has no transition of its own, so the animator stays there past the end even though
    // attack is still true.
    Run(30);  // 3 s in a 2 s clip that does not loop
    // 3 s over 2 s gives 1.5: the time runs on although the clip position is held at its end.
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator.ClipPhase(), 1.f);
}

TEST_F(AnimatorTransitionTest, FrozenAnimatorTakesNoTransition) {
    animator.SetEnabled(false);
    animator.SetBool("move", true);  // parameters can still be set
    Run(3);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(animator.StateTime(), 0.0);
    animator.SetEnabled(true);
    // The animator is enabled again but no game time passes, which must hold back the transition
    // just the same.
    context.time().SetTimeScale(0.f);
    Run(3);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    context.time().SetTimeScale(1.f);
    // The bool set while frozen is still there and takes effect in the first frame that runs.
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTransitionTest, ParametersAreReachedByNameOrId) {
    using Asset = engine::AnimatorControllerAsset;
    // Sets by id and reads by name, then the other way round, to show that both reach the same
    // parameter.
    animator.SetBool(Asset::ParameterId("move"), true);
    EXPECT_TRUE(animator.GetBool("move"));
    animator.SetTrigger(Asset::ParameterId("die"));
    EXPECT_TRUE(animator.IsTriggerSet("die"));
    animator.ResetTrigger(Asset::ParameterId("die"));
    EXPECT_FALSE(animator.IsTriggerSet(Asset::ParameterId("die")));
}

TEST_F(AnimatorTransitionTest, UnknownOrMistypedParametersAreRefused) {
    using Asset = engine::AnimatorControllerAsset;
    try {
        animator.SetBool("run", true);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        // The text names the object and the kind of parameter asked for, so a misspelt name can be
        // found from the log alone.
        EXPECT_STREQ(e.what(), "Animator on 'Creature': no bool parameter \"run\"");
    }
    // A known name is refused too if its type does not fit: die and celebrate are triggers, move
    // is a bool.
    EXPECT_THROW(animator.SetBool("die", true), std::invalid_argument);
    EXPECT_THROW(animator.SetTrigger("move"), std::invalid_argument);
    EXPECT_THROW(animator.GetBool(Asset::ParameterId("celebrate")), std::invalid_argument);
    // ParameterId is called without a controller and so cannot tell that "jump" does not exist;
    // the refusal comes from the animator.
    EXPECT_THROW(animator.SetTrigger(Asset::ParameterId("jump")), std::invalid_argument);
}

TEST_F(AnimatorTransitionTest, NewControllerStartsAfreshAtItsDefaults) {
    animator.SetBool("move", true);
    animator.SetTrigger("die");
    // Leaves the animator in Die with some time on the clip, so that a state or time carried over
    // would show below.
    Run(4);
    animator.SetController(animation_test::Controller(R"({
        "parameters": [{"name": "move", "type": "bool", "default": true}],
        "defaultState": "Run",
        "states": [{"name": "Stand", "length": 1}, {"name": "Run", "length": 1}]
    })"));
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    EXPECT_EQ(animator.StateTime(), 0.0);
    EXPECT_TRUE(animator.GetBool("move"));
    // The old parameters go with their controller: this one has no "die", so even asking about it
    // is refused.
    EXPECT_THROW(animator.IsTriggerSet("die"), std::invalid_argument);

    // Null is allowed and leaves the animator without a state, so the name is empty.
    animator.SetController(nullptr);
    EXPECT_EQ(animator.CurrentStateName(), "");
    // Nothing to compare here: a tick without a controller simply has to get through.
    Run(1);
}

}  // namespace
