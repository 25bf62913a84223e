/*
 * Checks that rays, contact counts and trigger events see colliders where they stand after moves,
 * re-parenting, switching and destruction. StepHook runs test code inside a physics step, so a
 * move and a ray can be put in a chosen order within one Tick, and EnterLog writes down the
 * trigger events of that step. The first query of a step fixes the poses for the later queries and
 * for the trigger pass, until SyncTransforms is called or a collider is switched. The two churn
 * tests compare the world with testing the shapes one by one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::BoxCollider;
using engine::Component;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::SphereCollider;
using Log = std::vector<std::string>;

// A tick of this length runs one physics step, which the tests rely on when they count the
// distances recorded per tick.
constexpr float Step = 0.02f;
constexpr float Eps = 1e-4f;

// Runs a function in each physics step; made before the casters, so it runs first.
class StepHook : public Component {
public:
    // May be empty, and then the step does nothing. Tests clear it from inside its own call so
    // that it runs once; that has to be the last statement, because the assignment destroys the
    // running closure with its captures.
    std::function<void()> onStep;

protected:
    void OnPhysicsStep() override {
        if (onStep) onStep();
    }
};

// Sits on the trigger's object and writes lines such as "Zone enter Body", its own object first.
// The log is held by reference and belongs to the test.
class EnterLog : public Component {
public:
    explicit EnterLog(Log& log) : _log(log) {}

protected:
    void OnTriggerEnter(Component& other) override { _log.push_back(gameObject().Name() + " enter " + other.gameObject().Name()); }

private:
    Log& _log;
};

// The distance of the nearest hit along +z from the origin, -1 for none.
float CastFromOrigin(PhysicsWorld& world) {
    RaycastHit hit;
    return world.Raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.f;
}

// Members are initialised in the order written, so context has to come before world and caster,
// which are made from it.
struct PoseTrackingTest : ::testing::Test {
    engine::Context context;
    PhysicsWorld& world = PhysicsWorld::Of(context);
    Log log;
    StepHook& caster = context.CreateObject("Caster").AddComponent<StepHook>();

    // The position is set after the parent and is relative to it: a child at (0, 0, 0) of a rig at
    // (20, 0, 0) stands at x = 20.
    GameObject& Object(const std::string& name, const glm::vec3& local, GameObject* parent = nullptr) {
        GameObject& o = context.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.transform().SetLocalPosition(local);
        return o;
    }
    // With a radius of 0.5, a body centred at z = 5 is met by the ray from the origin at 4.5.
    SphereCollider& Body(const std::string& name, const glm::vec3& local, GameObject* parent = nullptr) {
        auto& sphere = Object(name, local, parent).AddComponent<SphereCollider>();
        sphere.SetRadius(0.5f);
        return sphere;
    }
    // A trigger round the point the ray meets first, (0, 0, 5).
    void ZoneAtFive() {
        // The box keeps its default size. Being a trigger, it does not stop the rays here, which
        // ignore triggers by default.
        GameObject& o = Object("Zone", {0, 0, 5});
        auto& box = o.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        o.AddComponent<EnterLog>(log);
    }
};

// Whatever in a collider's chain of parents moves, the step's queries and
// its trigger pass see the collider where it now stands.
TEST(PoseTrackingChainTest, AMoveAnywhereInTheChainIsSeenByTheNextPhase) {
    // References into the context of the current case; the loop makes new objects on each pass.
    struct Rig {
        GameObject& base;
        GameObject& rig;
        GameObject& body;
        GameObject& holder;
    };
    struct Case {
        const char* name;
        // Optional change to the starting pose, made before the first tick. Null leaves Body at x
        // = 20.
        std::function<void(Rig&)> prepare;
        std::function<void(Rig&)> move;
    };
    const auto local = [](GameObject& o, glm::vec3 p) { o.transform().SetLocalPosition(p); };
    // Each move brings Body to (0, 0, 5) by another route: -20 under a rig at 20 gives x = 0, 2 on
    // the rig plus 3 on the body gives z = 5, and a base at -20 cancels the rig's 20. The turn of
    // -90 degrees about y carries (5, 0, 0) onto +z. Re-parenting passes false, so Body keeps its
    // local zero position and lands on Holder.
    const Case cases[] = {
        {"parent moved", nullptr, [&](Rig& r) { local(r.rig, {0, 0, 5}); }},
        {"child moved under a still parent", nullptr, [&](Rig& r) { local(r.body, {-20, 0, 5}); }},
        {"parent and child both moved", nullptr,
         [&](Rig& r) {
             local(r.rig, {0, 0, 2});
             local(r.body, {0, 0, 3});
         }},
        {"grandparent moved", nullptr, [](Rig& r) { r.base.transform().SetPosition({-20, 0, 5}); }},
        // Held five metres out along x, then swung round onto the ray.
        {"parent turned",
         [&](Rig& r) {
             local(r.rig, {0, 0, 0});
             local(r.body, {5, 0, 0});
         },
         [](Rig& r) { r.rig.transform().SetLocalEulerAngles({0, -90, 0}); }},
        {"re-parented under another object", nullptr,
         [](Rig& r) { r.body.transform().SetParent(&r.holder.transform(), false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Context context;
        PhysicsWorld& world = PhysicsWorld::Of(context);
        Log entered;
        // Created before the caster, so its move is made before the step's first ray, which fixes
        // the poses.
        auto& mover = context.CreateObject("Mover").AddComponent<StepHook>();
        std::vector<float> distances;
        context.CreateObject("Caster").AddComponent<StepHook>().onStep = [&] { distances.push_back(CastFromOrigin(world)); };
        // Base holds Rig (20 m out along x) holds Body.
        GameObject& base = context.CreateObject("Base");
        GameObject& rig = context.CreateObject("Rig", &base.transform());
        rig.transform().SetLocalPosition({20, 0, 0});
        GameObject& body = context.CreateObject("Body", &rig.transform());
        body.AddComponent<SphereCollider>().SetRadius(0.5f);
        GameObject& holder = context.CreateObject("Holder");
        holder.transform().SetPosition({0, 0, 5});
        GameObject& zone = context.CreateObject("Zone");
        zone.transform().SetPosition({0, 0, 5});
        zone.AddComponent<BoxCollider>().SetIsTrigger(true);
        zone.AddComponent<EnterLog>(entered);
        Rig parts{base, rig, body, holder};
        if (c.prepare) c.prepare(parts);

        // This step runs with Body off the ray and gives the world an old pose; were it kept, the
        // ray in the second step would miss again.
        context.Tick(Step);
        ASSERT_EQ(distances, std::vector<float>{-1.f});
        mover.onStep = [&] {
            c.move(parts);
            mover.onStep = nullptr;
        };
        context.Tick(Step);
        ASSERT_EQ(distances.size(), 2u);
        // The surface lies half a unit before the centre at z = 5. The zone's event shows that the
        // trigger pass used the new pose too.
        EXPECT_NEAR(distances[1], 4.5f, Eps);
        EXPECT_EQ(entered, Log{"Zone enter Body"});
    }
}

// A move made after the phase's first query waits for SyncTransforms or the
// next phase, for the ray tests and the step's trigger pass alike.
TEST_F(PoseTrackingTest, AParentMovedAfterThePhasesFirstQueryWaitsForASync) {
    ZoneAtFive();
    GameObject& rig = Object("Rig", {20, 0, 0});
    Body("Body", {0, 0, 0}, &rig);
    struct Case {
        const char* name;
        bool sync;
        Log enteredInTheStep;
    };
    const Case cases[] = {{"left alone", false, {}}, {"synced", true, {"Zone enter Body"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back out of the zone, with a tick to end the contact left by the previous case. Without
        // it the second case would get no new enter event.
        rig.transform().SetPosition({20, 0, 0});
        context.Tick(Step);
        log.clear();
        std::vector<float> distances;
        // The first ray fixes the poses with the rig at x = 20. The second, after the move, still
        // misses; the third hits only if SyncTransforms ran in between.
        caster.onStep = [&] {
            distances.push_back(CastFromOrigin(world));
            rig.transform().SetPosition({0, 0, 5});
            distances.push_back(CastFromOrigin(world));
            if (c.sync) world.SyncTransforms();
            distances.push_back(CastFromOrigin(world));
            caster.onStep = nullptr;
        };
        context.Tick(Step);
        ASSERT_EQ(distances.size(), 3u);
        EXPECT_EQ(distances[0], -1.f);
        EXPECT_EQ(distances[1], -1.f);
        EXPECT_NEAR(distances[2], c.sync ? 4.5f : -1.f, Eps);
        EXPECT_EQ(log, c.enteredInTheStep);
        // The next phase sees it either way.
        EXPECT_NEAR(CastFromOrigin(world), 4.5f, Eps);
        // Left alone, Body enters now, a step late. Synced, it entered already, and staying inside
        // adds no second line, so both logs end up the same.
        context.Tick(Step);
        EXPECT_EQ(log, Log{"Zone enter Body"});
    }
}

// Switching a collider off or on is seen by the very next query, even inside
// the phase, and so are the moves made before it.
TEST_F(PoseTrackingTest, CollidersSwitchedInsideAPhaseAreSeenAtOnce) {
    auto& front = Body("Front", {0, 0, 5});
    Body("Back", {0, 0, 10});
    auto& moved = Body("Moved", {0, 0, 20});
    std::vector<float> distances;
    // Surfaces lie half a unit before the centres: 4.5 for Front, then 9.5 for Back once Front is
    // off. Front's return gives 2.5, as its move to z = 3 is seen although it follows the switch.
    // With Front off again, Moved answers at 6.5 from z = 7; had its move been missed, Back's 9.5
    // would have come out.
    caster.onStep = [&] {
        distances.push_back(CastFromOrigin(world));
        front.SetEnabled(false);
        distances.push_back(CastFromOrigin(world));
        moved.transform().SetPosition({0, 0, 7});
        front.SetEnabled(true);
        front.transform().SetPosition({0, 0, 3});
        distances.push_back(CastFromOrigin(world));
        front.SetEnabled(false);
        distances.push_back(CastFromOrigin(world));
        caster.onStep = nullptr;
    };
    context.Tick(Step);
    ASSERT_EQ(distances.size(), 4u);
    EXPECT_NEAR(distances[0], 4.5f, Eps);
    EXPECT_NEAR(distances[1], 9.5f, Eps);
    EXPECT_NEAR(distances[2], 2.5f, Eps);
    EXPECT_NEAR(distances[3], 6.5f, Eps);
}

// The ray's tie goes to the collider that joined first, also once a leaver's
// slot has been taken by a later collider.
TEST_F(PoseTrackingTest, TiesGoToTheFirstJoinedAfterOthersLeave) {
    auto& gone = Body("Gone", {0, 0, 50});
    Body("Early", {0, 0, 5});
    Body("Late", {0, 0, 5});
    // Gone joined first, and its leaving must not disturb the order of the two behind it. Early
    // and Late both answer 4.5, so only the order of joining separates them.
    gone.SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Early");
    std::vector<RaycastHit> hits;
    ASSERT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, hits), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().Name(), "Early");
}

// A collider that leaves takes its contacts with it at once, as far as
// anyone can count them, though they are dropped at the next pass.
TEST_F(PoseTrackingTest, ContactsOfALeaverStopCountingAtOnce) {
    ZoneAtFive();
    auto& a = Body("A", {0, 0, 5});
    Body("B", {0.2f, 0, 5});
    context.Tick(Step);
    // Zone with A and Zone with B. The two spheres overlap as well, being 0.2 apart with radii of
    // 0.5, but two solids make no contact.
    ASSERT_EQ(world.ContactCount(), 2u);
    a.SetEnabled(false);
    EXPECT_EQ(world.ContactCount(), 1u);
    a.SetEnabled(true);
    EXPECT_EQ(world.ContactCount(), 1u) << "back in, it has yet to enter anew";
    log.clear();
    context.Tick(Step);
    // B stayed inside the zone throughout, so it gets no second event.
    EXPECT_EQ(log, Log{"Zone enter A"});
    EXPECT_EQ(world.ContactCount(), 2u);
}

// The incremental upkeep (single moves, far jumps that rebuild the grid,
// layer changes, reshapes, leavers whose slots are refilled, parents moved)
// must answer every ray as testing every collider would.
TEST(PoseTrackingChurnTest, RandomChurnAnswersAsTestingEveryCollider) {
    engine::Context context;
    PhysicsWorld& world = PhysicsWorld::Of(context);
    // The fixed seed makes a failure repeat on the same build; the values drawn may differ between
    // standard libraries.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    // x and z spread from -half to half but y only from -1 to 1, which gives a flat, crowded layer
    // that nearly level rays cross often.
    auto place = [&](float half) { return glm::vec3((unit(rng) - 0.5f) * 2 * half, (unit(rng) - 0.5f) * 2, (unit(rng) - 0.5f) * 2 * half); };

    std::vector<GameObject*> carriers;
    for (int i = 0; i < 4; ++i) {
        carriers.push_back(&context.CreateObject("Carrier"));
        carriers.back()->transform().SetPosition(place(10));
    }
    // Holds no collider whose object has been passed to Destroy; switched-off ones stay in it.
    std::vector<engine::Collider*> colliders;
    int made = 0;
    auto make = [&] {
        // About one in three hangs on a carrier, so moving one of the four shifts colliders whose
        // own transforms are not touched.
        GameObject* parent = rng() % 3 == 0 ? carriers[rng() % carriers.size()] : nullptr;
        GameObject& o = context.CreateObject("C" + std::to_string(made++), parent ? &parent->transform() : nullptr);
        o.SetLayer(static_cast<int>(rng() % 3));
        o.transform().SetLocalPosition(place(10));
        o.transform().SetLocalEulerAngles({unit(rng) * 360, unit(rng) * 360, 0});
        if (rng() % 2) {
            auto& s = o.AddComponent<SphereCollider>();
            s.SetRadius(0.2f + unit(rng));
            colliders.push_back(&s);
        } else {
            auto& b = o.AddComponent<BoxCollider>();
            b.SetSize({0.3f + unit(rng) * 2, 0.3f + unit(rng), 0.3f + unit(rng) * 6});
            colliders.push_back(&b);
        }
    };
    for (int i = 0; i < 120; ++i) make();

    for (int round = 0; round < 60; ++round) {
        for (int op = 0; op < 25; ++op) {
            engine::Collider& c = *colliders[rng() % colliders.size()];
            engine::Transform& t = c.transform();
            // Eight equally likely changes, 25 a round, with no ray between them, so the world has
            // to absorb a mixed batch.
            switch (rng() % 8) {
                case 0: t.SetLocalPosition(t.LocalPosition() + place(0.3f)); break;
                case 1: t.SetPosition(place(rng() % 4 == 0 ? 60.f : 10.f)); break;  // sometimes far off
                case 2: c.gameObject().SetLayer(static_cast<int>(rng() % 3)); break;
                case 3: c.SetEnabled(!c.Enabled()); break;
                case 4:
                    // make builds only spheres and boxes, so whatever is not a sphere can be cast
                    // to a box without a check.
                    if (auto* s = dynamic_cast<SphereCollider*>(&c)) s->SetRadius(0.2f + unit(rng));
                    else static_cast<BoxCollider&>(c).SetSize({0.3f + unit(rng) * 3, 1, 0.3f + unit(rng) * 8});
                    break;
                case 5: carriers[rng() % carriers.size()]->transform().SetPosition(place(12)); break;
                case 6: carriers[rng() % carriers.size()]->transform().Rotate({0, 1, 0}, 40.f, engine::Space::World); break;
                default: {
                    // The pointer has to leave the list together with Destroy: the object is gone
                    // after the tick below, and a later pick would follow a dangling pointer. The
                    // replacement keeps the list at 120.
                    const size_t k = rng() % colliders.size();
                    context.Destroy(colliders[k]->gameObject());
                    colliders.erase(colliders.begin() + static_cast<long>(k));
                    make();
                }
            }
        }
        // Destruction happens at the end of a frame; zero time runs no physics.
        context.Tick(0.f);

        // Taken after the tick, when the destroyed objects are gone. InWorld leaves out the
        // switched-off colliders, so the size must agree with the world's own count.
        std::vector<std::pair<engine::LayerMask, engine::WorldShape>> shapes;
        for (auto* c : colliders)
            if (c->InWorld()) shapes.emplace_back(c->LayerBit(), c->ComputeWorldShape());
        ASSERT_EQ(world.ColliderCount(), shapes.size());
        for (int r = 0; r < 30; ++r) {
            const glm::vec3 origin = place(15);
            glm::vec3 direction = glm::normalize(glm::vec3(unit(rng) - 0.5f, (unit(rng) - 0.5f) * 0.2f, unit(rng) - 0.5f));
            // Every other ray aims at a collider, so the far-flung ones are looked for too.
            if (r % 2 && !shapes.empty()) {
                const engine::Aabb b = shapes[rng() % shapes.size()].second.Bounds();
                const glm::vec3 to = 0.5f * (b.min + b.max) - origin;
                // An origin within 0.001 of the target's centre gives no usable direction, so the
                // random one is kept.
                if (glm::dot(to, to) > 1e-6f) direction = glm::normalize(to);
            }
            // Of every four rays the first two see all layers and the others a single one: r = 2
            // asks for layer 2, r = 3 for layer 0.
            const engine::LayerMask mask = r % 4 < 2 ? engine::AllLayers : engine::PhysicsLayers::Bit(r % 3);
            float expected = PhysicsWorld::Unlimited;
            size_t brute = 0;
            for (const auto& [layer, shape] : shapes) {
                float d;
                glm::vec3 n;
                if ((layer & mask) && shape.Raycast(origin, direction, PhysicsWorld::Unlimited, d, n)) {
                    expected = std::min(expected, d);
                    ++brute;
                }
            }
            SCOPED_TRACE(::testing::Message() << "round " << round << ", ray " << r);
            RaycastHit hit;
            const bool found = world.Raycast(origin, direction, hit, PhysicsWorld::Unlimited, mask);
            ASSERT_EQ(found, brute > 0);
            if (found) {
                EXPECT_NEAR(hit.distance, expected, 1e-3f);
            }
            std::vector<RaycastHit> hits;
            EXPECT_EQ(world.RaycastAll(origin, direction, hits, PhysicsWorld::Unlimited, mask), brute);
        }
    }
}

// Turned box zones skip the cells they leave empty; the contacts found must
// be every pair that testing each zone against each collider finds.
TEST(PoseTrackingChurnTest, TurnedZonesFindEveryContactTestingEveryPairWould) {
    engine::Context context;
    PhysicsWorld& world = PhysicsWorld::Of(context);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::vector<engine::Collider*> zones;
    std::vector<engine::Collider*> solids;
    for (int i = 0; i < 25; ++i) {
        GameObject& o = context.CreateObject("Zone");
        o.transform().SetPosition({(unit(rng) - 0.5f) * 30, unit(rng), (unit(rng) - 0.5f) * 30});
        o.transform().SetLocalEulerAngles({unit(rng) * 360, unit(rng) * 360, unit(rng) * 360});
        auto& box = o.AddComponent<BoxCollider>();
        // Long boxes, 4 to 16 along z and turned about all three axes, so their bounds cover much
        // space that the box itself does not fill.
        box.SetSize({0.5f + unit(rng), 0.5f + unit(rng) * 2, 4 + unit(rng) * 12});
        box.SetIsTrigger(true);
        zones.push_back(&box);
    }
    for (int i = 0; i < 400; ++i) {
        GameObject& o = context.CreateObject("Solid");
        o.transform().SetPosition({(unit(rng) - 0.5f) * 34, unit(rng) * 2, (unit(rng) - 0.5f) * 34});
        if (i % 2) {
            auto& capsule = o.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.2f + unit(rng) * 0.4f);
            solids.push_back(&capsule);
        } else {
            auto& sphere = o.AddComponent<SphereCollider>();
            sphere.SetRadius(0.1f + unit(rng) * 0.5f);
            solids.push_back(&sphere);
        }
    }
    // One step fills the contacts. Nothing moves afterwards, so the shapes computed below stand
    // where the trigger pass saw them.
    context.Tick(Step);
    size_t expected = 0;
    // Only pairs of a zone and a solid are counted, since two zones or two solids make no contact.
    // Each true adds one.
    for (auto* zone : zones)
        for (auto* solid : solids) expected += zone->ComputeWorldShape().Overlaps(solid->ComputeWorldShape());
    // Guards against a scene with hardly any overlaps, where the comparison would prove little.
    EXPECT_GT(expected, 20u);
    EXPECT_EQ(world.ContactCount(), expected);
}

}  // namespace
