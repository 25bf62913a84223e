#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/statemachine/EnemyStateMachine.h"
#include "game/enemies/statemachine/MoveState.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using StateMachine::Enemy::EnemyStateMachine;
using StateMachine::Enemy::States::MoveState;

// Stand-ins that report the moment they are switched off.
class LoggedAgent : public engine::NavigationAgent {
public:
    // May stay empty: OnDisable tests it first, so the agent can be switched off before a test
    // installs a hook or after it has cleared one.
    std::function<void()> onDisable;

protected:
    void OnDisable() override {
        // The hook runs ahead of the base class's own switch-off work. The expected log still
        // shows agent=0 at this moment, so Enabled() already reads false by the time OnDisable is
        // called.
        if (onDisable) onDisable();
        NavigationAgent::OnDisable();
    }
};

class LoggedAnimator : public engine::Animator {
public:
    std::function<void()> onDisable;

protected:
    void OnDisable() override {
        if (onDisable) onDisable();
    }
};

// A state with no behaviour of its own, used as the start state so that leaving it can be
// observed.
class ProbeState : public StateMachine::Enemy::EnemyState {
public:
    static void Describe(engine::data::TypeBuilder<ProbeState>& t) { EnemyState::Describe(t); }
    std::function<void()> onExit;
    void Exit() override {
        // The base exit runs first, so the hook sees the enemy after the state's ordinary exit
        // work is done.
        EnemyState::Exit();
        if (onExit) onExit();
    }
};

// Subscribe takes an object and a member function, so this struct turns the event into a call to a
// lambda. The hook is called without an empty check and must be set before the event can be
// raised, since an empty std::function throws when called.
struct DeathLog {
    std::vector<std::string> entries;
    void OnIsDead(Enemy*) { onIsDead(); }
    std::function<void()> onIsDead;
};

class EnemyTest : public testing_support::EnemyFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first and LoadLevel last, so the three extra types are registered
        // before a level or an enemy is built from data.
        EnemyFixture::SetUp();
        registry.Register<LoggedAgent>("LoggedAgent")
            .Property("speed", &engine::NavigationAgent::SetSpeed)
            .Property("stoppingDistance", &engine::NavigationAgent::SetStoppingDistance);
        registry.Register<LoggedAnimator>("LoggedAnimator").Property("controller", &engine::Animator::SetController);
        registry.Register<ProbeState>("ProbeState");
        LoadLevel();
    }

    // Which parts of the body are on at this moment.
    static std::string Snapshot(const char* moment, Enemy& e) {
        // Flags are written as 1 and 0, which keeps each expected log line short enough to compare
        // as one exact string.
        auto on = [](bool b) { return b ? "1" : "0"; };
        auto& limb = Below<engine::Rigidbody>(e);
        return std::string(moment) + " collider=" + on(Of<engine::CapsuleCollider>(e).Enabled()) +
               " machine=" + on(Of<EnemyStateMachine>(e).Enabled()) + " agent=" + on(Of<LoggedAgent>(e).Enabled()) +
               " animator=" + on(Of<LoggedAnimator>(e).Enabled()) + " ragdoll=" +
               on(!limb.IsKinematic() && limb.GetComponent<engine::SphereCollider>()->Enabled()) +
               " die=" + on(Of<LoggedAnimator>(e).IsTriggerSet("die"));
    }
};

TEST_F(EnemyTest, ConstructorComesBeforeTheFirstFrameAndTheBehaviourStartsAtIt) {
    Enemy& enemy = Spawn({}, {0, 0, 10});
    // The target is already known with no frame run, which separates construction from the start
    // of the behaviour checked below.
    EXPECT_EQ(enemy.Target(), &ThePlayer());
    auto& machine = Of<EnemyStateMachine>(enemy);
    EXPECT_EQ(machine.CurrentState(), nullptr) << "idle until the first frame";
    EXPECT_FALSE(Of<engine::NavigationAgent>(enemy).HasPath());
    Frames(1);
    auto& move = Of<MoveState>(enemy);
    EXPECT_EQ(machine.CurrentState(), &move);
    EXPECT_TRUE(Of<engine::Animator>(enemy).GetBool("move"));
    // The sideways offset is random, so the expected destination takes it from the state itself;
    // only y and z are fixed, at 0.
    EXPECT_EQ(Of<engine::NavigationAgent>(enemy).Destination(), glm::vec3(move.RandomOffeset(), 0, 0));
}

TEST_F(EnemyTest, EnemyKilledBeforeItsFirstFrameNeverStartsItsBehaviour) {
    Enemy& enemy = Spawn({}, {0, 0, 10});
    // Five damage is more than the three health an enemy is seen to have in the suicide case
    // below, so one hit kills.
    Of<EnemyHealth>(enemy).TakeDamage(5, DamageType::Magic);
    // The first of these frames is the one that would have started the behaviour; the second would
    // reveal a late start.
    Frames(2);
    EXPECT_EQ(Of<EnemyStateMachine>(enemy).CurrentState(), nullptr);
    EXPECT_FALSE(Of<engine::Animator>(enemy).GetBool("move"));
}

// One way to die: the log must match entry by entry, and healthAfter tells a kill by damage (0)
// from a suicide (3, untouched).
struct DeathCase {
    const char* name;
    DamageType type;
    bool suicide;
    std::vector<std::string> log;
    float healthAfter;
};

TEST_F(EnemyTest, DeathSwitchesTheBodyOffInOrder) {
    // The part that all three deaths share. The event is raised while everything is still on; the
    // collider goes off before the state is left; the state is left while the machine is still
    // enabled; the machine is already off when the agent stops.
    const std::vector<std::string> upToTheAgent = {
        "IsDead collider=1 machine=1 agent=1 animator=1 ragdoll=0 die=0",
        "State.Exit collider=0 machine=1 agent=1 animator=1 ragdoll=0 die=0",
        "Agent.Disable collider=0 machine=0 agent=0 animator=1 ragdoll=0 die=0",
    };
    // Appends to a copy, so the shared prefix stays the same for the next case. The arrow case
    // gets 3 + 2 = 5 entries, the two others 3 + 1 = 4.
    auto with = [&](std::vector<std::string> tail) {
        auto all = upToTheAgent;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const DeathCase cases[] = {
        {"arrow: the animator stops, then the ragdoll falls", DamageType::Arrow, false,
         with({"Animator.Disable collider=0 machine=0 agent=0 animator=0 ragdoll=0 die=0",
               "After collider=0 machine=0 agent=0 animator=0 ragdoll=1 die=0"}),
         0.f},
        {"magic: the die trigger, upright", DamageType::Magic, false,
         with({"After collider=0 machine=0 agent=0 animator=1 ragdoll=0 die=1"}), 0.f},
        {"suicide dies by magic with its health untouched", DamageType::Magic, true,
         with({"After collider=0 machine=0 agent=0 animator=1 ragdoll=0 die=1"}), 3.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra component puts a ProbeState on the enemy, and startState makes the machine
        // begin in it instead of its usual state.
        Enemy& e = Spawn({.name = "Probe", .agentType = "LoggedAgent", .animatorType = "LoggedAnimator",
                          .startState = "ProbeState", .extraComponents = R"(, {"type": "ProbeState"})"},
                         {0, 0, 10});
        // The machine has no current state until its first frame, so without this one there would
        // be no state to exit and the State.Exit entry would be absent.
        Frames(1);
        DeathLog log;
        // The hooks go in after the enemy is up and running, so whatever happened during the first
        // frame leaves no entry in the log.
        log.onIsDead = [&] { log.entries.push_back(Snapshot("IsDead", e)); };
        e.IsDead.Subscribe(&log, &DeathLog::OnIsDead);
        Of<ProbeState>(e).onExit = [&] { log.entries.push_back(Snapshot("State.Exit", e)); };
        Of<LoggedAgent>(e).onDisable = [&] { log.entries.push_back(Snapshot("Agent.Disable", e)); };
        Of<LoggedAnimator>(e).onDisable = [&] { log.entries.push_back(Snapshot("Animator.Disable", e)); };
        if (c.suicide) e.Suicide();
        else Of<EnemyHealth>(e).TakeDamage(5, c.type);
        // No frame runs between the killing call and this snapshot, so the whole switch-off has to
        // happen inside that call.
        log.entries.push_back(Snapshot("After", e));
        EXPECT_EQ(log.entries, c.log);
        EXPECT_EQ(Of<EnemyHealth>(e).CurrentHealth(), c.healthAfter);
        // The death leaves the machine with no state at all; it does not move on to another one.
        EXPECT_EQ(Of<EnemyStateMachine>(e).CurrentState(), nullptr);
        // Both hooks hold references to this round's log and enemy. They are emptied so that
        // switching the components off during destruction cannot call them.
        Of<LoggedAgent>(e).onDisable = nullptr;
        Of<LoggedAnimator>(e).onDisable = nullptr;
        context.Destroy(e.gameObject());
        Frames(1);
    }
}

// Counted from the death: 60 frames until the material swap, then 9 more until removal, 69 / 60 =
// 1.15 s. The swap is checked on both sides of its frame, at 59 and 60, and the removal at 68 and
// 69.
TEST_F(EnemyTest, BodyFadesOnItsOwnMaterialAndIsRemoved115SecondsAfterDeath) {
    for (DamageType type : {DamageType::Arrow, DamageType::Magic}) {
        SCOPED_TRACE(EnumName(type));
        Enemy& dying = Spawn({.name = "Dying"}, {0, 0, 10});
        // A second living enemy of the same make shows whether the fade leaks into a material that
        // both share.
        Enemy& other = Spawn({.name = "Other"}, {5, 0, 10});
        Frames(1);
        auto& renderer = Below<engine::SkinnedMeshRenderer>(dying);
        Of<EnemyHealth>(dying).TakeDamage(5, type);
        Frames(59);
        EXPECT_EQ(renderer.SharedMaterials()[0]->Name(), "Skin") << "the swap waits a second";
        Frames(1);
        EXPECT_EQ(renderer.SharedMaterials()[0]->Name(), "Fade");
        // The swap itself does not change the look: the fading material starts fully opaque.
        EXPECT_EQ(renderer.GetMaterial(0).Alpha(), 1.f);
        // Now at frame 68, one short of removal: the body must still exist and be almost, but not
        // fully, transparent.
        Frames(8);
        ASSERT_NE(Find("Dying"), nullptr);
        EXPECT_GT(renderer.GetMaterial(0).Alpha(), 0.f);
        EXPECT_LT(renderer.GetMaterial(0).Alpha(), 0.2f);
        Frames(1);
        EXPECT_EQ(Find("Dying"), nullptr) << "gone 1.15 s after the death, with its children";
        // Both enemies have a child called Mesh. Finding the survivor's proves that the dead one's
        // child went with its parent.
        EXPECT_EQ(Find("Mesh") , &Below<engine::SkinnedMeshRenderer>(other).gameObject());
        auto& untouched = Below<engine::SkinnedMeshRenderer>(other);
        EXPECT_EQ(untouched.SharedMaterials()[0]->Name(), "Skin");
        EXPECT_EQ(untouched.GetMaterial(0).Alpha(), 1.f);
        // The survivor is removed as well, or the next round's search for Mesh could find this
        // leftover.
        context.Destroy(other.gameObject());
        Frames(1);
    }
}

TEST_F(EnemyTest, BodyIsNotRemovedWhilePaused) {
    Enemy& e = Spawn({}, {0, 0, 10});
    Frames(1);
    Of<EnemyHealth>(e).TakeDamage(5, DamageType::Arrow);
    // With the time scale at 0 the three seconds of ticks exceed the 1.15 s removal time, yet the
    // body has to stay. The 1.2 s run afterwards is long enough for the full wait from its start.
    context.time().SetTimeScale(0.f);
    Run(3.f);
    EXPECT_NE(Find("Enemy"), nullptr);
    context.time().SetTimeScale(1.f);
    Run(1.2f);
    EXPECT_EQ(Find("Enemy"), nullptr);
}

TEST_F(EnemyTest, EveryKindTracesItsDeathAsEnemyIsDeadWithItsObjectsName) {
    context.trace().Open(trace);
    // Copies are named by the spawner after their kind; the name is what shows it.
    const std::pair<const char*, const char*> kinds[] = {
        {"Enemy", "Default#1"}, {"EnemyWithShield", "WithShield#2"}, {"EnemyArmored", "Armored#3"},
        {"EnemyArmored", "ArmoredLarge#4"}, {"EnemyDino", "Dino#5"}, {"EnemyFat", "Fat#6"}};
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(kind);
        // Emptied for each kind, so a match cannot come from an earlier enemy's record.
        trace.str("");
        Enemy& e = Spawn({.name = kind, .kind = kind}, {0, 0, 10});
        // Renamed before the kill, because the record is expected to carry the name the object has
        // when it dies.
        e.gameObject().SetName(name);
        Of<EnemyHealth>(e).TakeDamage(5, DamageType::Magic);
        const std::string text = trace.str();
        // For the first row the text sought is "ev":"Enemy.IsDead","obj":"Default#1". The event
        // keeps the name Enemy.IsDead for the derived kinds too.
        EXPECT_NE(text.find(R"("ev":"Enemy.IsDead","obj":")" + std::string(name) + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(R"("args":[")" + std::string(name) + "\"]"), std::string::npos) << text;
    }
}

// The enemy's animator is driven by name from its first frame on: a
// controller that lacks one of the five parameters would stop the game at
// the first one set, so the template is refused at its Animator's controller.
TEST_F(EnemyTest, AnAnimatorWithoutTheParametersItIsDrivenByIsRefused) {
    // Must match the prefab text character for character, as it is searched for and replaced
    // below.
    const std::string controllerField = R"(, "controller": {"asset": "EnemyController"})";
    // The controller asset with `edit` applied to its parameters, and no
    // transitions, which would name them.
    const auto controllerWith = [](const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json asset = nlohmann::json::parse(testing_support::EnemyControllerAsset);
        // The edits address parameters by position: index 0 is move, 3 is die and 4 is celebrate,
        // so reordering the asset's list would break the cases.
        edit(asset["parameters"]);
        asset["transitions"] = nlohmann::json::array();
        return asset.dump();
    };
    // The controller text selects one of three prefab edits: empty removes the field, "null"
    // writes a JSON null, and anything else is saved as an asset which the field then names.
    struct Case {
        const char* name;
        std::string controller;  // the asset's text; empty: the field left out
        const char* found;
    };
    const Case cases[] = {
        {"controller left out", "", "found none"},
        {"controller null", "null", "found none"},
        {"no die trigger", controllerWith([](nlohmann::json& p) { p.erase(p.begin() + 3); }), "found no parameter 'die'"},
        {"move a trigger", controllerWith([](nlohmann::json& p) { p[0]["type"] = "trigger"; }),
         "found 'move' declared as a trigger"},
        {"celebrate a bool", controllerWith([](nlohmann::json& p) { p[4]["type"] = "bool"; }),
         "found 'celebrate' declared as a bool"},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Names of their own: the loader reads each asset once.
        const std::string name = "Mute" + std::to_string(++serial);
        // Left empty for the first case, so the replacement below simply deletes the field.
        std::string field;
        if (c.controller == "null") {
            field = R"(, "controller": null)";
        } else if (!c.controller.empty()) {
            field = R"(, "controller": {"asset": ")" + name + R"("})";
            Write("assets/" + name + ".json", c.controller);
        }
        std::string prefab = testing_support::EnemyPrefab({.name = name});
        // If the prefab no longer contained the field, find would return npos and replace would
        // throw, so a changed prefab cannot slip through unedited.
        prefab.replace(prefab.find(controllerField), controllerField.size(), field);
        Write("prefabs/" + name + ".json", prefab);
        try {
            // Looking the template up is enough to cause the refusal; no enemy is spawned.
            Loader().FindTemplate(name, "test", "");
            // ADD_FAILURE records the problem and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "loaded";
        } catch (const engine::data::LoadError& e) {
            // The error names the prefab that uses the controller, even when the mistake lies in
            // the controller asset.
            EXPECT_EQ(e.File(), (dir / "prefabs" / (name + ".json")).string());
            // The 5 is the Animator's position in the prefab's component list, so inserting a
            // component ahead of it changes this path.
            EXPECT_EQ(e.Path(), "/components/5/controller") << e.what();
            EXPECT_NE(std::string(e.what()).find("expected an animation controller with the bool parameters move and "
                                                 "attack and the triggers takeDamage, die and celebrate"),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.found), std::string::npos) << e.what();
        }
    }
}

}  // namespace
