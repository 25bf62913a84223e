/*
 * Checks how trigger boxes report other colliders that enter and leave them, by logging each
 * notification as text and comparing the whole log. Logging components on the objects append to a
 * shared list, which the tests drain between phases. Contacts are worked out in physics steps, so
 * moving or switching a collider shows no effect until a later tick. The expected logs also fix
 * the order: the trigger's object hears of a contact first, then the other one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Component;
using engine::GameObject;
using engine::PhysicsWorld;
using Log = std::vector<std::string>;

// Writes "<object> enter|exit <other object>" for every contact it receives.
class ContactLog : public Component {
public:
    // Only a reference is kept, so the log has to outlive the component.
    explicit ContactLog(Log& log) : _log(log) {}
    // Optional hook through which a test can change the scene in the middle of a notification.
    std::function<void(Component&)> onEnter;

protected:
    void OnTriggerEnter(Component& other) override {
        // Written before the hook runs, so the entry exists even when the hook disables or
        // destroys one of the two objects.
        _log.push_back(gameObject().Name() + " enter " + other.gameObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Component& other) override {
        _log.push_back(gameObject().Name() + " exit " + other.gameObject().Name());
    }

private:
    Log& _log;
};

constexpr float Step = 0.02f;

// The log is declared before the context and so is destroyed after it, which keeps the references
// held by the logging components valid for as long as the context lives.
struct TriggerTest : ::testing::Test {
    Log log;
    engine::Context context;

    BoxCollider& Zone(const std::string& name, const glm::vec3& position, const glm::vec3& size = {2, 2, 2}) {
        GameObject& o = context.CreateObject(name);
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        o.AddComponent<ContactLog>(log);
        return box;
    }
    CapsuleCollider& Walker(const std::string& name, const glm::vec3& position) {
        GameObject& o = context.CreateObject(name);
        o.transform().SetPosition(position);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        // Raised by half the height of 1.8, so the object's position marks the bottom of the
        // capsule rather than its middle.
        capsule.SetCenter({0, 0.9f, 0});
        o.AddComponent<ContactLog>(log);
        return capsule;
    }
    // Swapping empties the shared log, so each expectation covers just what happened since the
    // previous call.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) context.Tick(Step);
    }
};

TEST_F(TriggerTest, EnterAndLeaveAreReportedOncePerPhysicsStepToBothObjects) {
    Zone("Zone", {0, 0.5f, 0});
    auto& walker = Walker("Walker", {-5, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), Log{});

    walker.transform().SetPosition({0, 0, 0});
    // Frames of 1/240 s: five frames make one physics step.
    for (int i = 0; i < 4; ++i) context.Tick(1.f / 240.f);
    EXPECT_EQ(Take(), Log{});
    // These frames cover several physics steps with the walker staying inside, yet a single pair
    // is expected: a lasting contact is not reported again.
    for (int i = 0; i < 20; ++i) context.Tick(1.f / 240.f);
    EXPECT_EQ(Take(), (Log{"Zone enter Walker", "Walker enter Zone"}));

    walker.transform().SetPosition({0, 0, 5});
    Steps(3);
    EXPECT_EQ(Take(), (Log{"Zone exit Walker", "Walker exit Zone"}));
    EXPECT_EQ(PhysicsWorld::Of(context).ContactCount(), 0u);
}

TEST_F(TriggerTest, MovingTriggerReportsWhatItSweepsOver) {
    auto& sweeper = Zone("Sweeper", {3, 1, 0}, {0.5f, 0.5f, 0.5f});
    Walker("Walker", {0, 0, 0});
    Steps(1);
    // The box now spans x from 0.25 to 0.75 and the walker reaches out to 0.4. Only the trigger
    // has moved, so contacts must not depend on the other collider moving.
    sweeper.transform().SetPosition({0.5f, 1, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Log{"Sweeper enter Walker", "Walker enter Sweeper"}));
}

TEST_F(TriggerTest, TriggerSwitchedOnOverAColliderAlreadyInsideReportsItAtTheNextStep) {
    auto& zone = Zone("Zone", {0, 0.5f, 0});
    zone.SetEnabled(false);
    Walker("Walker", {0, 0, 0});
    Steps(2);
    EXPECT_EQ(Take(), Log{});
    zone.SetEnabled(true);
    // Switching on must not notify by itself; the report waits for the next step.
    EXPECT_EQ(Take(), Log{});
    Steps(1);
    EXPECT_EQ(Take(), (Log{"Zone enter Walker", "Walker enter Zone"}));
}

TEST_F(TriggerTest, BoxStretchedOverAColliderReportsItAtTheNextStep) {
    auto& zone = Zone("Zone", {0, 0.5f, 0}, {1, 1, 1});
    Walker("Walker", {0, 0, -8});
    Steps(1);
    // Stretched back along its local z to a flown distance of 12.
    zone.SetCenter({0, 0, -6});
    // The box now covers z from -12 to 0 and so holds the walker at -8. The object's transform was
    // never touched, so a change of centre or size alone has to update the shape used for
    // contacts.
    zone.SetSize({1, 1, 12});
    Steps(1);
    EXPECT_EQ(Take(), (Log{"Zone enter Walker", "Walker enter Zone"}));
}

TEST_F(TriggerTest, ColliderSwitchedOffOrDestroyedInsideEndsItsContactsSilently) {
    struct Case {
        const char* name;
        std::function<void(engine::Context&, BoxCollider&, CapsuleCollider&)> off;
        // Marks the cases that cannot be switched back on, because the objects are gone.
        bool destroyed;
    };
    const Case cases[] = {
        {"walker's collider disabled", [](auto&, auto&, auto& w) { w.SetEnabled(false); }, false},
        {"walker deactivated", [](auto&, auto&, auto& w) { w.gameObject().SetActive(false); }, false},
        {"zone disabled", [](auto&, auto& z, auto&) { z.SetEnabled(false); }, false},
        {"walker destroyed", [](auto& c, auto&, auto& w) { c.Destroy(w.gameObject()); }, true},
        {"zone destroyed", [](auto& c, auto& z, auto&) { c.Destroy(z.gameObject()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log caseLog;
        engine::Context local;
        auto& zoneObject = local.CreateObject("Zone");
        auto& zone = zoneObject.AddComponent<BoxCollider>();
        zone.SetSize({2, 2, 2});
        zone.SetIsTrigger(true);
        zoneObject.AddComponent<ContactLog>(caseLog);
        auto& walkerObject = local.CreateObject("Walker");
        auto& walker = walkerObject.AddComponent<CapsuleCollider>();
        walkerObject.AddComponent<ContactLog>(caseLog);
        local.Tick(Step);
        // Both colliders sit at the origin, so the enter pair must exist first; otherwise there
        // would be no contact to end.
        ASSERT_EQ(caseLog.size(), 2u);
        caseLog.clear();

        c.off(local, zone, walker);
        local.Tick(Step);
        // A second step is run so that an exit arriving late would show up too.
        local.Tick(Step);
        EXPECT_EQ(caseLog, Log{});
        EXPECT_EQ(PhysicsWorld::Of(local).ContactCount(), 0u);
        // The references to the collider and object are no longer usable after a destroy, so the
        // restoring calls below must be skipped.
        if (c.destroyed) continue;
        // Back on, still inside: a new contact.
        zone.SetEnabled(true);
        // Every switch is turned on whichever one the case turned off. Repeating an enable must
        // not add entries, since exactly one pair is expected.
        walker.SetEnabled(true);
        walkerObject.SetActive(true);
        local.Tick(Step);
        EXPECT_EQ(caseLog, (Log{"Zone enter Walker", "Walker enter Zone"}));
    }
}

TEST_F(TriggerTest, HandlersMaySwitchCollidersOffAndItsLaterContactsOfTheStepAreDropped) {
    auto& first = Zone("First", {0, 0.5f, 0});
    Zone("Second", {0, 0.5f, 0.5f});
    auto& walker = Walker("Walker", {0, 0, 0});
    // Runs inside the first notification of the step. The walker still receives its half of that
    // pair, but its contact with the second zone is dropped, and switching it off produces no
    // exit.
    first.GetComponent<ContactLog>()->onEnter = [&](Component&) { walker.SetEnabled(false); };
    Steps(2);
    EXPECT_EQ(Take(), (Log{"First enter Walker", "Walker enter First"}));
    walker.SetEnabled(true);
    // Without this the handler would switch the walker off again before the second zone could
    // report it.
    first.GetComponent<ContactLog>()->onEnter = nullptr;
    Steps(1);
    EXPECT_EQ(Take(), (Log{"First enter Walker", "Walker enter First", "Second enter Walker", "Walker enter Second"}));
}

TEST_F(TriggerTest, HandlerDestroyingTheOtherObjectIsSafe) {
    auto& zone = Zone("Zone", {0, 0.5f, 0});
    Walker("Walker", {0, 0, 0});
    Walker("Other", {0.3f, 0, 0});
    // The destroyed object still gets its own enter entry after this handler returns, and the
    // second walker is still reported. Afterwards only the zone's collider is counted.
    zone.GetComponent<ContactLog>()->onEnter = [&](Component& other) { context.Destroy(other.gameObject()); };
    Steps(3);
    EXPECT_EQ(Take(), (Log{"Zone enter Walker", "Walker enter Zone", "Zone enter Other", "Other enter Zone"}));
    EXPECT_EQ(PhysicsWorld::Of(context).ContactCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Of(context).ColliderCount(), 1u);
}

TEST_F(TriggerTest, TriggersIgnoreOtherTriggersAndTheirOwnObject) {
    Zone("Zone", {0, 0.5f, 0});
    Zone("Overlapping zone", {0.5f, 0.5f, 0});
    // Placed at x = 10, away from the other two zones, so the solid sphere added below can only
    // meet the trigger on its own object.
    auto& own = Zone("Zone with a body", {10, 0.5f, 0});
    own.gameObject().AddComponent<engine::SphereCollider>();
    Steps(2);
    EXPECT_EQ(Take(), Log{});
}

// Moves a walker into the zone in its physics step, after a ray test or not.
class StepMover : public Component {
public:
    StepMover(engine::Transform& walker, bool castFirst) : _walker(&walker.gameObject()), _castFirst(castFirst) {}

protected:
    void OnPhysicsStep() override {
        if (_castFirst) {
            engine::RaycastHit hit;
            // The result is ignored. The query matters because it makes the world take its
            // collider poses for this step before the walker is moved.
            PhysicsWorld::Of(context()).Raycast({0, 0, 0}, {0, 0, 1}, hit);
        }
        if (_walker) _walker->transform().SetPosition({0, 0, 0});
        // Limits the move and the ray test to one step; the next tick runs without either.
        SetEnabled(false);
    }

private:
    engine::Ref<GameObject> _walker;
    bool _castFirst;
};

TEST_F(TriggerTest, AColliderFarAwayLeavesTheNearContactsWorking) {
    Zone("Zone", {0, 0.5f, 0});
    Walker("Walker", {0, 0, 0});
    // At this distance neighbouring float values are 1024 apart, so the capsule's size is lost in
    // rounding along z. Such a collider must not disturb the contacts near the origin.
    Walker("Stray", {0, 0, -1e10f});
    Steps(1);
    EXPECT_EQ(Take(), (Log{"Zone enter Walker", "Walker enter Zone"}));
}

TEST_F(TriggerTest, PassUsesThePosesOfTheStepsFirstQuery) {
    for (bool castFirst : {false, true}) {
        SCOPED_TRACE(castFirst ? "after a ray test" : "no ray test");
        Log caseLog;
        engine::Context local;
        auto& zone = local.CreateObject("Zone").AddComponent<BoxCollider>();
        zone.SetIsTrigger(true);
        zone.gameObject().AddComponent<ContactLog>(caseLog);
        auto& walker = local.CreateObject("Walker");
        walker.transform().SetPosition({0, 0, -5});
        // The walker has no logging component, so a contact adds one entry instead of two.
        walker.AddComponent<CapsuleCollider>();
        local.CreateObject("Mover").AddComponent<StepMover>(walker.transform(), castFirst);
        local.Tick(Step);
        // With the ray test the step keeps the pose at z = -5 and finds nothing. Without it the
        // trigger pass is the first query and already sees the walker at the origin.
        EXPECT_EQ(caseLog.size(), castFirst ? 0u : 1u);
        local.Tick(Step);
        // Both variants end with the same single entry: the late contact has arrived, and the
        // early one is not repeated.
        EXPECT_EQ(caseLog, Log{"Zone enter Walker"});
    }
}

TEST_F(TriggerTest, NoContactsWhileTimeStandsStill) {
    Zone("Zone", {0, 0.5f, 0});
    Walker("Walker", {0, 0, 0});
    context.time().SetTimeScale(0.f);
    // Ticks still happen but carry no scaled time, so ten of them must not amount to a physics
    // step.
    Steps(10);
    EXPECT_EQ(Take(), Log{});
    context.time().SetTimeScale(1.f);
    Steps(1);
    EXPECT_EQ(Take(), (Log{"Zone enter Walker", "Walker enter Zone"}));
}

}  // namespace
