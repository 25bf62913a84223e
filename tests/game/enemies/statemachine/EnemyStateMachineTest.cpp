/*
 * Drives the state machine by hand, without an enemy around it. A small scene is loaded with three
 * counting states and transitions that are raised by a direct call; the machine looks at the flags
 * when a frame runs, so each test raises, steps frames and then asks where the machine is. The
 * entry and exit counters show whether a state was really left or entered again. Load comes first
 * in each test, since it both builds the scene and starts the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/statemachine/EnemyState.h"
#include "game/enemies/statemachine/EnemyStateMachine.h"
#include "game/enemies/statemachine/EnemyTransition.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using StateMachine::Enemy::EnemyState;
using StateMachine::Enemy::EnemyStateMachine;
using StateMachine::Enemy::EnemyTransition;

// A state that counts its entries and exits.
class CountingState : public EnemyState {
public:
    // Handing over to the base keeps the inherited fields loadable, among them the transition list
    // that the scene fills in.
    static void Describe(engine::data::TypeBuilder<CountingState>& t) { EnemyState::Describe(t); }
    int entered = 0, exited = 0;
    void Enter(Player* target) override {
        EnemyState::Enter(target);
        ++entered;
    }
    // The count goes up after the base has done its exit, so it stands for a completed one.
    void Exit() override {
        EnemyState::Exit();
        ++exited;
    }
};

// A transition the test raises by hand.
class HandTransition : public EnemyTransition {
public:
    static void Describe(engine::data::TypeBuilder<HandTransition>& t) { EnemyTransition::Describe(t); }
};

// A machine starting in A, whose transitions T1 and T2 lead to the states
// the case names; B leads back to A through T3; C has no transitions.
class EnemyStateMachineTest : public testing_support::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // The scene names both types, so they have to be registered before Load reads it.
        registry.Register<CountingState>("CountingState");
        registry.Register<HandTransition>("HandTransition");
    }

    void Load(const std::string& t1Next, const std::string& t2Next) {
        // An empty id becomes a JSON null, which gives a transition that can be raised but leads
        // nowhere.
        auto next = [](const std::string& id) { return id.empty() ? std::string("null") : R"({"ref": ")" + id + "\"}"; };
        LoadScene(R"({"objects": [
          {"id": "player", "name": "Player", "components": [{"type": "PlayerHealth"}, {"type": "PlayerEffects"}, {"type": "Player"}]},
          {"name": "Machine", "components": [{"type": "EnemyStateMachine", "_startState": {"ref": "a"}}]},
          {"id": "a", "name": "A", "components": [{"type": "CountingState", "_transitions": [{"ref": "t1"}, {"ref": "t2"}]}]},
          {"id": "b", "name": "B", "components": [{"type": "CountingState", "_transitions": [{"ref": "t3"}]}]},
          {"id": "c", "name": "C", "components": [{"type": "CountingState"}]},
          {"id": "t1", "name": "T1", "components": [{"type": "HandTransition", "enabled": false, "_nextState": )" +
                  next(t1Next) + R"(}]},
          {"id": "t2", "name": "T2", "components": [{"type": "HandTransition", "enabled": false, "_nextState": )" +
                  next(t2Next) + R"(}]},
          {"id": "t3", "name": "T3", "components": [{"type": "HandTransition", "enabled": false, "_nextState": {"ref": "a"}}]}
        ]})");
        // Nothing else starts this machine, so it is given its target here. The start state is
        // entered within the call: the tests find A as the current state right after Load, with no
        // frame run.
        Machine().Initialize(&ThePlayer());
    }

    // The objects are looked up anew on each call, so the accessors stay right when a test loads
    // the scene several times.
    EnemyStateMachine& Machine() { return *Find("Machine")->GetComponent<EnemyStateMachine>(); }
    CountingState& State(const char* name) { return *Find(name)->GetComponent<CountingState>(); }
    HandTransition& Transition(const char* name) { return *Find(name)->GetComponent<HandTransition>(); }
    std::string Current() { return Machine().CurrentState() ? Machine().CurrentState()->gameObject().Name() : "none"; }
};

struct PriorityCase {
    const char* name;
    const char* t1Next;
    const char* t2Next;
    bool raiseT1, raiseT2;
    const char* after;
};

TEST_F(EnemyStateMachineTest, FirstRaisedFlagInListOrderDecides) {
    // In the third row T1 is raised but has no next state, while T2 is raised and leads to C. The
    // machine still stays in A: the search ends at the first raised flag, not at the first one
    // that leads somewhere.
    const PriorityCase cases[] = {
        {"both raised: the earlier wins", "b", "c", true, true, "B"},
        {"only the later raised", "b", "c", false, true, "C"},
        {"the earlier leads nowhere: the machine stays", "", "c", true, true, "A"},
        {"nothing raised", "b", "c", false, false, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.t1Next, c.t2Next);
        ASSERT_EQ(Current(), "A");
        // The scene loads the transitions switched off, so it is the entry into A that has enabled
        // them.
        EXPECT_TRUE(Transition("T1").Enabled() && Transition("T2").Enabled()) << "switched on by the entry";
        if (c.raiseT1) Transition("T1").ReadyToTransit();
        if (c.raiseT2) Transition("T2").ReadyToTransit();
        // The second frame shows that the machine also stays where it went; T3 is not raised, so B
        // is not left again.
        Frames(2);
        EXPECT_EQ(Current(), c.after);
        // A state that is kept must not be left and entered again behind the scenes, which the
        // name alone would not show.
        EXPECT_EQ(State("A").exited, std::string(c.after) == "A" ? 0 : 1);
    }
}

TEST_F(EnemyStateMachineTest, LeftTransitionKeepsItsFlagUntilItIsSwitchedOnAgain) {
    Load("b", "c");
    Transition("T1").ReadyToTransit();
    // T1 comes first and wins, so T2 is left behind with its flag up.
    Transition("T2").ReadyToTransit();
    Frames(1);
    ASSERT_EQ(Current(), "B");
    EXPECT_FALSE(Transition("T2").Enabled());
    EXPECT_TRUE(Transition("T2").NeedTransit()) << "switched off with its flag still raised";
    Transition("T3").ReadyToTransit();
    // Back in A both transitions are switched on again, which lowers their flags. If T2 kept its
    // old one, the next frame would carry the machine on to C without a new reason.
    Frames(1);
    ASSERT_EQ(Current(), "A");
    EXPECT_EQ(State("A").entered, 2);
    EXPECT_FALSE(Transition("T2").NeedTransit()) << "lowered by the switch-on";
    Frames(3);
    EXPECT_EQ(Current(), "A") << "an old flag does not act in the new visit";
}

TEST_F(EnemyStateMachineTest, StateWithoutTransitionsIsFinal) {
    Load("c", "b");
    Transition("T1").ReadyToTransit();
    Frames(1);
    ASSERT_EQ(Current(), "C");
    // Raising works on transitions of a state that has been left, but the machine only follows
    // those of its current state, and C has none.
    Transition("T1").ReadyToTransit();
    Transition("T2").ReadyToTransit();
    Frames(5);
    EXPECT_EQ(Current(), "C");
    EXPECT_EQ(State("C").exited, 0);
}

TEST_F(EnemyStateMachineTest, DisableExitsTheCurrentStateAndNothingFollows) {
    Load("b", "c");
    // The call itself does the work: A is exited, the current state is cleared and A's transitions
    // are switched off before it returns, with no frame in between.
    Machine().Disable();
    EXPECT_EQ(State("A").exited, 1);
    EXPECT_EQ(Current(), "none");
    EXPECT_FALSE(Machine().Enabled());
    EXPECT_FALSE(Transition("T1").Enabled());
    // T1 would lead to B if the machine were still running, so the entry count of B shows that the
    // raised flag went unread.
    Transition("T1").ReadyToTransit();
    Frames(3);
    EXPECT_EQ(State("B").entered, 0);
}

}  // namespace
