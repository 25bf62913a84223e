/*
 * Pins down which lifecycle steps run, in what order and when, as objects are created, switched,
 * reparented and destroyed. Tests attach StepRecorder components that write "label.Step" entries
 * to a shared log, act on the Context, and compare the log with an exact list. Create, Enable and
 * Disable show up inside the call that causes them, FirstFrame and Frame need a Tick, and
 * destruction waits for the end of a Tick. Other components here act on the world from inside
 * their own steps. The last two tests cover weak references and component lookup.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "tests/support/StepLog.h"

using testing_support::StepRecorder;
using Log = std::vector<std::string>;

namespace {

constexpr float Dt = 1.f / 60.f;

struct LifecycleTest : ::testing::Test {
    // Declared before the context and so destroyed after it: recorders that live until the context
    // goes do not outlast the log they write to.
    Log log;
    engine::Context context;

    StepRecorder& Add(engine::GameObject& o, const std::string& label) {
        return o.AddComponent<StepRecorder>(log, label);
    }
    // Empties the log while returning it, so each check covers just the steps since the previous
    // Take. Tests also call it and ignore the result to drop entries from their setup.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
};

TEST_F(LifecycleTest, ComponentOnActiveObjectIsCreatedAndEnabledAtOnceAndStartsNextFrame) {
    auto& o = context.CreateObject("A");
    Add(o, "A");
    EXPECT_EQ(Take(), (Log{"A.Create", "A.Enable"}));
    context.Tick(Dt);
    EXPECT_EQ(Take(), (Log{"A.FirstFrame", "A.Frame"}));
    context.Tick(Dt);
    EXPECT_EQ(Take(), (Log{"A.Frame"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyAtItsFirstActivation) {
    auto& o = context.CreateObject("A");
    // Switched off before the recorder is added; on an active object the Add would run Create and
    // Enable at once.
    o.SetActive(false);
    Add(o, "A");
    context.Tick(Dt);
    EXPECT_TRUE(Take().empty());
    o.SetActive(true);
    EXPECT_EQ(Take(), (Log{"A.Create", "A.Enable"}));
    o.SetActive(false);
    // Create is not repeated: the second activation logs Enable alone.
    o.SetActive(true);
    EXPECT_EQ(Take(), (Log{"A.Disable", "A.Enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledNorStarted) {
    // A dormant object runs no steps when a component is added, which leaves time to disable the
    // recorder before Awaken. Create then runs without Enable, and FirstFrame waits until the
    // component has been enabled.
    auto& o = context.CreateDormantObject("A");
    auto& r = Add(o, "A");
    r.SetEnabled(false);
    context.Awaken(o);
    EXPECT_EQ(Take(), (Log{"A.Create"}));
    context.Tick(Dt);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"A.Enable"}));
    context.Tick(Dt);
    EXPECT_EQ(Take(), (Log{"A.FirstFrame", "A.Frame"}));
}

TEST_F(LifecycleTest, DormantHierarchyRunsNothingUntilAwakened) {
    auto& root = context.CreateDormantObject("Root");
    auto& child = context.CreateDormantObject("Child", &root.transform());
    auto& hidden = context.CreateDormantObject("Hidden", &root.transform());
    hidden.SetActive(false);
    Add(root, "Root");
    Add(child, "Child");
    Add(hidden, "Hidden");
    EXPECT_TRUE(Take().empty());
    // Awaken goes down the hierarchy and finishes Create and Enable on the root before it touches
    // the child. Hidden is passed over because its own switch is off; its Create comes with its
    // first activation below.
    context.Awaken(root);
    EXPECT_EQ(Take(), (Log{"Root.Create", "Root.Enable", "Child.Create", "Child.Enable"}));
    hidden.SetActive(true);
    EXPECT_EQ(Take(), (Log{"Hidden.Create", "Hidden.Enable"}));
}

TEST_F(LifecycleTest, SwitchingAnObjectRunsStepsOfItsChildrenInsideTheCall) {
    auto& root = context.CreateObject("Root");
    auto& child = context.CreateObject("Child", &root.transform());
    auto& grandChild = context.CreateObject("Grand", &child.transform());
    Add(root, "Root");
    Add(child, "Child");
    Add(grandChild, "Grand");
    Take();
    root.SetActive(false);
    EXPECT_EQ(Take(), (Log{"Root.Disable", "Child.Disable", "Grand.Disable"}));
    // A parent's switch changes what the child counts as in the hierarchy, not the child's own
    // flag. That flag is what lets the branch come back when the root returns.
    EXPECT_FALSE(grandChild.ActiveInHierarchy());
    EXPECT_TRUE(grandChild.ActiveSelf());
    root.SetActive(true);
    EXPECT_EQ(Take(), (Log{"Root.Enable", "Child.Enable", "Grand.Enable"}));
}

TEST_F(LifecycleTest, ChildSwitchedOffStaysOffWhenParentReturns) {
    auto& root = context.CreateObject("Root");
    auto& child = context.CreateObject("Child", &root.transform());
    Add(child, "Child");
    child.SetActive(false);
    // Turning the parent off and on adds nothing to the log, as the child is already off by its
    // own flag.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(Take(), (Log{"Child.Create", "Child.Enable", "Child.Disable"}));
}

TEST_F(LifecycleTest, DisabledComponentRunsNoFrameNorPhysicsSteps) {
    auto& o = context.CreateObject("A");
    auto& r = Add(o, "A");
    // One tick of 0.04 s gives one frame but two physics steps, so the two counters cannot be
    // mistaken for each other.
    context.Tick(0.04f);
    EXPECT_EQ(r.frames, 1);
    EXPECT_EQ(r.physicsSteps, 2);
    r.SetEnabled(false);
    context.Tick(0.04f);
    // Turns the condition round: first a disabled component on an active object, now an enabled
    // component on an inactive one. Either switch alone must keep both counters at 1 and 2.
    o.SetActive(false);
    r.SetEnabled(true);
    context.Tick(0.04f);
    EXPECT_EQ(r.frames, 1);
    EXPECT_EQ(r.physicsSteps, 2);
}

TEST_F(LifecycleTest, FirstFrameRunsOnceEvenAfterReEnabling) {
    auto& o = context.CreateObject("A");
    auto& r = Add(o, "A");
    context.Tick(Dt);
    r.SetEnabled(false);
    r.SetEnabled(true);
    Take();
    context.Tick(Dt);
    EXPECT_EQ(Take(), (Log{"A.Frame"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    auto& root = context.CreateObject("Root");
    auto& child = context.CreateObject("Child", &root.transform());
    Add(root, "Root");
    Add(child, "Child");
    engine::Ref<engine::GameObject> rootRef(&root);
    engine::Ref<engine::GameObject> childRef(&child);
    Take();
    // Only requests the destruction: no step runs and both references still hold until the tick
    // ends.
    context.Destroy(root);
    EXPECT_TRUE(rootRef) << "still there until the frame ends";
    EXPECT_TRUE(Take().empty());
    context.Tick(Dt);
    // Each phase covers the whole branch before the next begins, parent first: both FirstFrame
    // steps, both Frame steps, both Disable steps, then both Destroy steps. The doomed objects
    // still get their full frame.
    EXPECT_EQ(Take(), (Log{"Root.FirstFrame", "Child.FirstFrame", "Root.Frame", "Child.Frame", "Root.Disable",
                           "Child.Disable", "Root.Destroy", "Child.Destroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(context.ActiveScene().Objects().empty());
}

// Hangs a new object under its own dying one from inside its destroy step.
class HeirMaker : public engine::Component {
public:
    // Both arguments belong to the test, so the log and the heir reference can be checked after
    // this component has been destroyed.
    HeirMaker(Log& log, engine::Ref<engine::GameObject>& heir) : _log(log), _heir(heir) {}

protected:
    void OnDestroy() override {
        // The parent is the object now being destroyed, so the heir joins a branch whose
        // destruction is already under way.
        auto& heir = context().CreateObject("Heir", &transform());
        heir.AddComponent<StepRecorder>(_log, "Heir");
        _heir = engine::Ref<engine::GameObject>(&heir);
    }

private:
    Log& _log;
    engine::Ref<engine::GameObject>& _heir;
};

TEST_F(LifecycleTest, ObjectMadeUnderADyingOneInItsDestroyStepGoesWithIt) {
    engine::Ref<engine::GameObject> heir;
    auto& root = context.CreateObject("Root");
    auto& child = context.CreateObject("Child", &root.transform());
    child.AddComponent<HeirMaker>(log, heir);
    context.Destroy(root);
    context.Tick(Dt);
    // The heir runs through its whole life within one tick and gets no frame step. The second tick
    // below shows that nothing was left over for later.
    EXPECT_EQ(Take(), (Log{"Heir.Create", "Heir.Enable", "Heir.Disable", "Heir.Destroy"}));
    EXPECT_FALSE(heir);
    EXPECT_TRUE(context.ActiveScene().Objects().empty());
    context.Tick(Dt);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, AFreedObjectCannotBecomeAParent) {
    auto& dormant = context.CreateDormantObject("Dormant");
    auto& orphan = context.CreateObject("Orphan");
    // Taken while the object still exists, since the component below hands this transform to
    // SetParent after the discard.
    engine::Transform& freed = dormant.transform();
    context.Tick(Dt);
    // Inside a frame the discarded object is only freed at the frame's end;
    // until then it is dead but still readable.
    struct Discard : engine::Component {
        engine::GameObject* target;
        engine::GameObject* orphan;
        engine::Transform* freed;
        Discard(engine::GameObject* t, engine::GameObject* o, engine::Transform* f) : target(t), orphan(o), freed(f) {}
        void OnFrame() override {
            // Makes the action happen once: `target` is cleared at the end, so the second tick
            // does not discard the same object again.
            if (!target) return;
            context().DiscardDormant(*target);
            orphan->transform().SetParent(freed, false);
            target = nullptr;
        }
    };
    context.CreateObject("Discarder").AddComponent<Discard>(&dormant, &orphan, &freed);
    context.Tick(Dt);
    // Runs after the discarded object has been freed. The orphan must by then have no parent and
    // an unchanged position, which shows that SetParent refused the dead transform.
    context.Tick(Dt);
    EXPECT_EQ(orphan.transform().Parent(), nullptr);
    EXPECT_EQ(orphan.transform().Position(), glm::vec3(0.f));
}

TEST_F(LifecycleTest, DestroyingAnInactiveObjectRunsDestroyOnlyForCreatedComponents) {
    auto& created = context.CreateObject("Created");
    Add(created, "Created");
    // Disable runs here and is dropped by Take, so destroying the object later logs Destroy
    // without a second Disable. "Never" was inactive from the start, got no Create and therefore
    // gets no Destroy.
    created.SetActive(false);
    auto& never = context.CreateObject("Never");
    never.SetActive(false);
    Add(never, "Never");
    Take();
    context.Destroy(created);
    context.Destroy(never);
    context.Tick(Dt);
    EXPECT_EQ(Take(), (Log{"Created.Destroy"}));
}

// A component that acts on the world from inside its own steps.
class SelfMutator : public engine::Component {
public:
    enum class Act { DisableSelf, DeactivateObject, DestroyOther, SpawnCopy };
    SelfMutator(Act act, engine::GameObject* other, Log& log) : _act(act), _other(other), _log(log) {}

protected:
    void OnFrame() override {
        switch (_act) {
            // Stops this component alone, while the next case switches off the whole object with
            // its other components.
            case Act::DisableSelf: SetEnabled(false); break;
            case Act::DeactivateObject: gameObject().SetActive(false); break;
            case Act::DestroyOther:
                // Once the other object is gone the weak reference gives null, and later frames do
                // nothing.
                if (auto* other = _other.Get()) context().Destroy(*other);
                break;
            case Act::SpawnCopy: {
                auto& copy = context().CreateObject("Copy");
                copy.AddComponent<StepRecorder>(_log, "Copy");
                // Changes the action so that the next frame disables this component instead of
                // spawning a second copy.
                _act = Act::DisableSelf;
                break;
            }
        }
    }

private:
    Act _act;
    engine::Ref<engine::GameObject> _other;
    Log& _log;
};

TEST_F(LifecycleTest, ComponentMayDisableOrDeactivateItselfInsideItsFrameStep) {
    for (auto act : {SelfMutator::Act::DisableSelf, SelfMutator::Act::DeactivateObject}) {
        auto& o = context.CreateObject("A");
        auto& m = o.AddComponent<SelfMutator>(act, nullptr, log);
        // Added after the mutator, so its frame step comes later in the same tick. Disabling the
        // mutator leaves the recorder running for both ticks, 2 frames; deactivating the object
        // stops it before its first step, 0 frames.
        auto& r = Add(o, "A");
        context.Tick(Dt);
        context.Tick(Dt);
        EXPECT_FALSE(m.IsActiveAndEnabled());
        EXPECT_EQ(r.frames, act == SelfMutator::Act::DisableSelf ? 2 : 0);
        context.Destroy(o);
        context.Tick(Dt);
    }
}

TEST_F(LifecycleTest, ObjectDestroyedDuringAFrameStillFinishesThatFrame) {
    auto& victim = context.CreateObject("Victim");
    auto& killer = context.CreateObject("Killer");
    // Added before the victim's recorder, so the request comes ahead of the victim's step in that
    // frame. The victim still gets FirstFrame and Frame, then Disable and Destroy at the end.
    killer.AddComponent<SelfMutator>(SelfMutator::Act::DestroyOther, &victim, log);
    Add(victim, "Victim");
    Take();
    context.Tick(Dt);
    EXPECT_EQ(Take(), (Log{"Victim.FirstFrame", "Victim.Frame", "Victim.Disable", "Victim.Destroy"}));
}

TEST_F(LifecycleTest, CopyMadeDuringAFrameIsCreatedAtOnceAndStartsOnTheNextFrame) {
    auto& spawner = context.CreateObject("Spawner");
    spawner.AddComponent<SelfMutator>(SelfMutator::Act::SpawnCopy, nullptr, log);
    context.Tick(Dt);
    EXPECT_EQ(Take(), (Log{"Copy.Create", "Copy.Enable"}));
    // The copy made in the previous tick missed that tick's frame steps and gets both of them now.
    context.Tick(Dt);
    EXPECT_EQ(Take(), (Log{"Copy.FirstFrame", "Copy.Frame"}));
}

TEST_F(LifecycleTest, FrameStepsRunInOrderOfCreation) {
    auto& a = context.CreateObject("A");
    auto& b = context.CreateObject("B", &a.transform());
    // The child's component is added before the parent's, so the expected B, A, C follows the
    // order of adding and not the hierarchy.
    Add(b, "B");
    Add(a, "A");
    auto& c = context.CreateObject("C");
    Add(c, "C");
    context.Tick(Dt);
    Take();
    context.Tick(Dt);
    EXPECT_EQ(Take(), (Log{"B.Frame", "A.Frame", "C.Frame"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    auto& parent = context.CreateObject("Parent");
    parent.SetActive(false);
    auto& o = context.CreateObject("A");
    Add(o, "A");
    Take();
    // The object's own switch stays on; the inactive parent alone causes Disable. Moving it back
    // to the top level with a null parent logs Enable, again without a tick.
    o.transform().SetParent(&parent.transform());
    EXPECT_EQ(Take(), (Log{"A.Disable"}));
    o.transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Log{"A.Enable"}));
}

TEST(WeakReference, ReadsAsAbsentOnceItsTargetIsDestroyed) {
    Log log;
    engine::Context context;
    auto& o = context.CreateObject("A");
    auto& r = o.AddComponent<StepRecorder>(log, "A");
    engine::Ref<StepRecorder> componentRef(&r);
    // Converts to a reference to the base type, which must go empty together with the one it came
    // from.
    engine::Ref<engine::Component> baseRef = componentRef;
    engine::Ref<engine::GameObject> objectRef(&o);
    ASSERT_EQ(componentRef.Get(), &r);
    context.Destroy(o);
    context.Tick(Dt);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_FALSE(baseRef);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(engine::Ref<engine::GameObject>());
}

TEST(Lookup, FindsComponentsOnSelfChildrenAndParents) {
    Log log;
    engine::Context context;
    auto& root = context.CreateObject("Root");
    auto& child = context.CreateObject("Child", &root.transform());
    auto& hidden = context.CreateObject("Hidden", &child.transform());
    auto& onChild = child.AddComponent<StepRecorder>(log, "Child");
    auto& onHidden = hidden.AddComponent<StepRecorder>(log, "Hidden");
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponent<StepRecorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<StepRecorder>(), &onChild);
    // The search upwards begins at the object itself and finds its component although the object
    // is inactive.
    EXPECT_EQ(hidden.GetComponentInParent<StepRecorder>(), &onHidden);
    // The search downwards also begins at the object itself but skips inactive objects unless the
    // extra argument is true. So the hidden recorder is missed here and found on the next line.
    EXPECT_EQ(hidden.GetComponentInChildren<StepRecorder>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<StepRecorder>(true), &onHidden);
    std::vector<StepRecorder*> all;
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_NE(root.Id(), child.Id());
}

}  // namespace
