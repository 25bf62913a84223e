/*
 * Checks what Raycast and RaycastAll report: which collider is hit, at what distance, point and
 * normal, and how layer masks, ray length and the trigger setting narrow the choice. Table cases
 * build one shape each in a world of its own and compare with values worked out by hand, while the
 * fixture's helpers serve tests with several colliders on one ray. A component that casts inside a
 * physics step covers the poses seen there. The last tests compare the grid with testing the
 * shapes one by one and place colliders at extreme distances.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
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
using engine::CapsuleAxis;
using engine::CapsuleCollider;
using engine::GameObject;
using engine::LayerMask;
using engine::PhysicsLayers;
using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::TriggerQuery;

constexpr float Eps = 1e-4f;
constexpr float Inf = PhysicsWorld::Unlimited;
constexpr int ShapeLayer = 3;
constexpr LayerMask ShapeMask = PhysicsLayers::Bit(ShapeLayer);
// The shape table puts its objects on layer 3, so a mask of layer 4 must miss them.
constexpr LayerMask OtherMask = PhysicsLayers::Bit(4);

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, Eps)); }

struct RaycastTest : ::testing::Test {
    engine::Context context;
    PhysicsWorld& world = PhysicsWorld::Of(context);

    GameObject& Object(const std::string& name, const glm::vec3& position, int layer = ShapeLayer) {
        GameObject& o = context.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        return o;
    }
    SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius, int layer = ShapeLayer) {
        auto& s = Object(name, position, layer).AddComponent<SphereCollider>();
        s.SetRadius(radius);
        return s;
    }
    // Reduces a ray test to the name of the object hit, or "none". By default the ray is
    // unlimited, sees all layers and passes through triggers.
    std::string HitName(const glm::vec3& origin, const glm::vec3& direction, float length = Inf,
                        LayerMask mask = engine::AllLayers, TriggerQuery triggers = TriggerQuery::Ignore) {
        RaycastHit hit;
        if (!world.Raycast(origin, direction, hit, length, mask, triggers)) return "none";
        return hit.collider->gameObject().Name();
    }
};

// One shape, one ray and the expected answer. The distance and normal are compared only where hits
// is true, so misses leave them at zero.
struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> build;
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
    LayerMask mask;
    bool hits;
    // Measured in world units along the normalised direction, and zero for a ray that starts
    // inside the shape.
    float distance;
    // Need not have unit length, as the test normalises it. For a ray that starts inside the shape
    // it points against the ray.
    glm::vec3 normal;
};

TEST_F(RaycastTest, RayMeetsEachShapeWhereItsWorldSurfaceIs) {
    const glm::vec3 Z(0, 0, 1);
    auto sphere = [](glm::vec3 position, float radius, glm::vec3 scale = glm::vec3(1)) {
        // Captures by value, because the returned function runs after these parameters have gone.
        return [=](GameObject& o) {
            o.transform().SetPosition(position);
            o.transform().SetLocalScale(scale);
            o.AddComponent<SphereCollider>().SetRadius(radius);
        };
    };
    auto capsule = [](glm::vec3 position, CapsuleAxis axis, glm::vec3 scale = glm::vec3(1)) {
        return [=](GameObject& o) {
            o.transform().SetPosition(position);
            o.transform().SetLocalScale(scale);
            auto& c = o.AddComponent<CapsuleCollider>();
            c.SetRadius(0.5f);
            // The height includes the caps: an unscaled capsule reaches 1 each way from its
            // centre, and the cap centres lie 0.5 out.
            c.SetHeight(2.f);
            c.SetAxis(axis);
        };
    };
    auto box = [](glm::vec3 position, glm::vec3 size, glm::vec3 euler = glm::vec3(0), glm::vec3 scale = glm::vec3(1),
                  glm::vec3 center = glm::vec3(0)) {
        return [=](GameObject& o) {
            o.transform().SetPosition(position);
            o.transform().SetLocalEulerAngles(euler);
            o.transform().SetLocalScale(scale);
            auto& b = o.AddComponent<BoxCollider>();
            b.SetSize(size);
            b.SetCenter(center);
        };
    };
    // Half the diagonal of the 2 by 2 box seen from above. Turned by 45 degrees, the box has its
    // nearest edge at z = 5 - r2; 0.2 to the side the face has receded by 0.2, which gives 5.2 -
    // r2, about 3.79.
    const float r2 = std::sqrt(2.f);
    // The ray 0.6 beside a unit sphere's centre meets it sqrt(1 - 0.36) = 0.8 before the middle,
    // at 4.2. At y = 0.9 it passes 0.4 above the capsule's cap centre and meets the cap 0.3 before
    // z = 5, at 4.7. A sphere scaled by (2, 0.5, 1) takes the largest factor and has radius 2. The
    // box centre (0, 0, -1), turned by 180 degrees, comes to z = 6, which puts the near face at 5.
    const ShapeCase cases[] = {
        {"sphere ahead", sphere({0, 0, 5}, 1), {0, 0, 0}, Z, Inf, ShapeMask, true, 4, {0, 0, -1}},
        {"sphere, ray just long enough", sphere({0, 0, 5}, 1), {0, 0, 0}, Z, 4, ShapeMask, true, 4, {0, 0, -1}},
        {"sphere, ray too short", sphere({0, 0, 5}, 1), {0, 0, 0}, Z, 3.9f, ShapeMask, false, 0, {}},
        {"sphere, other layer", sphere({0, 0, 5}, 1), {0, 0, 0}, Z, Inf, OtherMask, false, 0, {}},
        {"sphere behind", sphere({0, 0, -5}, 1), {0, 0, 0}, Z, Inf, ShapeMask, false, 0, {}},
        {"sphere, unnormalised direction", sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 7}, 4.5f, ShapeMask, true, 4, {0, 0, -1}},
        {"sphere grazed off-centre", sphere({0, 0, 5}, 1), {0.6f, 0, 0}, Z, Inf, ShapeMask, true, 4.2f, {0.6f, 0, -0.8f}},
        {"sphere radius grows with largest scale", sphere({0, 0, 5}, 1, {2, 0.5f, 1}), {0, 0, 0}, Z, Inf, ShapeMask, true, 3,
         {0, 0, -1}},
        {"origin inside sphere", sphere({0, 0, 0.5f}, 1), {0, 0, 0}, Z, 0.1f, ShapeMask, true, 0, {0, 0, -1}},
        {"capsule side", capsule({0, 0, 5}, CapsuleAxis::Y), {0, 0, 0}, Z, Inf, ShapeMask, true, 4.5f, {0, 0, -1}},
        {"capsule end cap", capsule({0, 0, 5}, CapsuleAxis::Y), {0, 0.9f, 0}, Z, Inf, ShapeMask, true, 4.7f,
         {0, 0.8f, -0.6f}},
        {"capsule from above", capsule({0, 0, 5}, CapsuleAxis::Y), {0, 5, 5}, {0, -1, 0}, Inf, ShapeMask, true, 4,
         {0, 1, 0}},
        {"capsule above its top", capsule({0, 0, 5}, CapsuleAxis::Y), {0, 1.01f, 0}, Z, Inf, ShapeMask, false, 0, {}},
        {"capsule along x, end on", capsule({5, 0, 0}, CapsuleAxis::X), {0, 0, 0}, {1, 0, 0}, Inf, ShapeMask, true, 4,
         {-1, 0, 0}},
        {"capsule stretched along its axis", capsule({0, 0, 5}, CapsuleAxis::Y, {1, 2, 1}), {0, 5, 5}, {0, -1, 0}, Inf,
         ShapeMask, true, 3, {0, 1, 0}},
        {"origin inside capsule", capsule({0, 0, 0}, CapsuleAxis::Y), {0, 0.7f, 0}, Z, 1, ShapeMask, true, 0,
         {0, 0, -1}},
        {"box face", box({0, 0, 5}, {2, 2, 2}), {0, 0, 0}, Z, Inf, ShapeMask, true, 4, {0, 0, -1}},
        {"box, ray too short", box({0, 0, 5}, {2, 2, 2}), {0, 0, 0}, Z, 3.99f, ShapeMask, false, 0, {}},
        {"box, other layer", box({0, 0, 5}, {2, 2, 2}), {0, 0, 0}, Z, Inf, OtherMask, false, 0, {}},
        {"box passed beside", box({0, 0, 5}, {2, 2, 2}), {1.01f, 0, 0}, Z, Inf, ShapeMask, false, 0, {}},
        {"box turned 45 degrees", box({0, 0, 5}, {2, 2, 2}, {0, 45, 0}), {0.2f, 0, 0}, Z, Inf, ShapeMask, true,
         5.2f - r2, {1 / r2, 0, -1 / r2}},
        {"box scaled along z", box({0, 0, 10}, {2, 2, 2}, {}, {1, 1, 3}), {0, 0, 0}, Z, Inf, ShapeMask, true, 7,
         {0, 0, -1}},
        {"box centre is local", box({0, 0, 5}, {2, 2, 2}, {0, 180, 0}, {1, 1, 1}, {0, 0, -1}), {0, 0, 0}, Z, Inf,
         ShapeMask, true, 5, {0, 0, -1}},
        {"origin inside box", box({0, 0, 0}, {2, 2, 2}, {0, 30, 0}), {0.5f, 0, 0}, {1, 0, 0}, 0, ShapeMask, true, 0,
         {-1, 0, 0}},
        {"zero direction", box({0, 0, 0}, {2, 2, 2}), {0, 0, 0}, {0, 0, 0}, Inf, ShapeMask, false, 0, {}},
        {"negative length", sphere({0, 0, 5}, 1), {0, 0, 0}, Z, -1, ShapeMask, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A context of its own leaves one collider in the world, so the shapes of earlier cases
        // cannot be hit.
        engine::Context local;
        PhysicsWorld& w = PhysicsWorld::Of(local);
        GameObject& o = local.CreateObject(c.name);
        o.SetLayer(ShapeLayer);
        c.build(o);
        RaycastHit hit;
        ASSERT_EQ(w.Raycast(c.origin, c.direction, hit, c.length, c.mask), c.hits);
        // A miss has no expected point or normal, and the zero normal in its row could not be
        // normalised.
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider->gameObject().Name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, Eps);
        EXPECT_TRUE(Near(hit.normal, glm::normalize(c.normal)));
        // The distance counts along the unit direction: for (0, 0, 7) the hit is at z = 4, not 28.
        EXPECT_TRUE(Near(hit.point, c.origin + glm::normalize(c.direction) * c.distance));
    }
}

TEST_F(RaycastTest, NearestHitWinsAmongSeveralAndMasksPickLayers) {
    constexpr int WallLayer = 5;
    // Along z the spheres run from 2.5 to 3.5, 5.5 to 6.5 and 8.5 to 9.5, and the wall from 7 to 8
    // stands between the last two.
    Sphere("Near", {0, 0, 3}, 0.5f);
    Sphere("Middle", {0, 0, 6}, 0.5f);
    Sphere("Far", {0, 0, 9}, 0.5f);
    Object("Wall", {0, 0, 7.5f}, WallLayer).AddComponent<BoxCollider>().SetSize({4, 4, 1});
    const LayerMask wall = PhysicsLayers::Bit(WallLayer);

    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, Inf, ShapeMask), "Near");
    EXPECT_EQ(HitName({0, 0, 10}, {0, 0, -1}, Inf, ShapeMask), "Far");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, Inf, wall), "Wall");
    // A start at z = 4 is past Near, so Middle comes first; from 6.6 Middle is behind as well and
    // the wall is next.
    EXPECT_EQ(HitName({0, 0, 4}, {0, 0, 1}, Inf, ShapeMask | wall), "Middle");
    EXPECT_EQ(HitName({0, 0, 6.6f}, {0, 0, 1}, Inf, ShapeMask | wall), "Wall");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, Inf, engine::NoLayers), "none");

    std::vector<RaycastHit> hits;
    // The hits come sorted by distance, not by creation: Wall was made last and is third, at 7.
    ASSERT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, hits, Inf, ShapeMask | wall), 4u);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Wall", "Far"}));
    EXPECT_NEAR(hits[2].distance, 7.f, Eps);
    // Near at 2.5 and Middle at 5.5 lie within the length of 6, Far at 8.5 does not.
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 6.f, ShapeMask), 2u);
}

TEST_F(RaycastTest, EqualDistancesGoToTheColliderEnabledFirst) {
    // Both spheres answer 4, so only the order of enabling can decide.
    Sphere("First", {0, 0, 5}, 1);
    Sphere("Second", {0, 0, 5}, 1);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "First");
}

TEST_F(RaycastTest, SwitchedOffCollidersAreNotHit) {
    auto& sphere = Sphere("Target", {0, 0, 5}, 1);
    GameObject& object = sphere.gameObject();
    struct Case {
        const char* name;
        std::function<void()> off;
        std::function<void()> on;
    };
    const Case cases[] = {
        {"component disabled", [&] { sphere.SetEnabled(false); }, [&] { sphere.SetEnabled(true); }},
        {"object deactivated", [&] { object.SetActive(false); }, [&] { object.SetActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.off();
        EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "none");
        c.on();
        EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Target");
    }
    // Destruction waits for the end of a frame, so a tick has to pass before the ray. After it,
    // sphere and object refer to something that no longer exists.
    context.Destroy(object);
    context.Tick(0.01f);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "none");
    EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(RaycastTest, ObjectOnALayerOutsideTheTableMatchesNoMask) {
    // Layers run from 0 to 31, so 40 has no bit, and even a mask with all bits set cannot select
    // it. The sphere is otherwise right in the ray's way.
    Sphere("Stray", {0, 0, 5}, 1, 40);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, Inf, engine::AllLayers), "none");
}

TEST_F(RaycastTest, TriggersAreSeenOnlyWhenAsked) {
    // The zone's near side is at 2 and the solid's at 7, so the zone wins as soon as triggers
    // count.
    Sphere("Zone", {0, 0, 3}, 1).SetIsTrigger(true);
    Sphere("Solid", {0, 0, 8}, 1);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Solid");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, Inf, engine::AllLayers, TriggerQuery::Collide), "Zone");
}

TEST_F(RaycastTest, MovesAndReshapesOutsideAFrameAreSeenAtOnce) {
    // A box of default size is one unit deep, so its near face is at 4.5, and at 7.5 after the
    // move to z = 8.
    auto& box = Object("Box", {0, 0, 5}).AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, Eps);
    box.transform().SetPosition({0, 0, 8});
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, Eps);
    // Stretched back along its local z, as a zone is.
    box.SetSize({1, 1, 12});
    // Around a centre at -6, a length of 12 spans local z from -12 to 0, which is -4 to 8 in the
    // world. The origin is now inside, hence distance 0. From z = -4.5 the face is 0.5 away,
    // between the two lengths 0.6 and 0.4.
    box.SetCenter({0, 0, -6});
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 0.f, Eps);
    EXPECT_EQ(HitName({0, 0, -4.5f}, {0, 0, 1}, 0.6f), "Box");
    EXPECT_EQ(HitName({0, 0, -4.5f}, {0, 0, 1}, 0.4f), "none");
}

// Casts, moves the target and casts again in the same physics step, then
// once more after syncing.
class MoveThenCast : public engine::Component {
public:
    // The distances are kept by reference, so the vector has to outlive the component.
    MoveThenCast(engine::Transform& target, std::vector<float>& distances) : _target(&target.gameObject()), _distances(distances) {}

protected:
    void OnPhysicsStep() override {
        auto& world = PhysicsWorld::Of(context());
        RaycastHit hit;
        _distances.push_back(world.Raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.f);
        _target->transform().SetPosition({0, 0, 10});
        _distances.push_back(world.Raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.f);
        world.SyncTransforms();
        _distances.push_back(world.Raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.f);
        // Switches itself off so that one run is recorded, however many steps follow.
        SetEnabled(false);
    }

private:
    engine::Ref<GameObject> _target;
    std::vector<float>& _distances;
};

TEST(RaycastPhaseTest, RaysInAPhysicsStepSeeThePosesOfItsFirstQueryUntilSynced) {
    // Declared before context, so it is destroyed after the component that refers to it.
    std::vector<float> distances;
    engine::Context context;
    auto& target = context.CreateObject("Target");
    target.AddComponent<SphereCollider>().SetRadius(1);
    target.transform().SetPosition({0, 0, 5});
    context.CreateObject("Caster").AddComponent<MoveThenCast>(target.transform(), distances);
    context.Tick(0.02f);
    ASSERT_EQ(distances.size(), 3u);
    // Radius 1 puts the surface at 4 for a centre at z = 5. The move to z = 10 shows as 9 only in
    // the third ray, after the sync.
    EXPECT_NEAR(distances[0], 4.f, Eps);
    EXPECT_NEAR(distances[1], 4.f, Eps);
    EXPECT_NEAR(distances[2], 9.f, Eps);
}

// The grid must never change an answer: compare it with testing every
// collider on its own, over a crowd of shapes spread wide enough to make the
// grid coarsen its cells.
TEST_F(RaycastTest, GridAnswersMatchTestingEveryCollider) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-30.f, 30.f);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::vector<engine::Collider*> all;
    // i % 3 picks both the layer and the shape: spheres on 0, capsules on 1, boxes on 2. A ray
    // limited to one layer thus meets mostly one kind.
    for (int i = 0; i < 300; ++i) {
        GameObject& o = Object("C" + std::to_string(i), {place(rng), place(rng) * 0.1f, place(rng)}, i % 3);
        o.transform().SetLocalEulerAngles({unit(rng) * 360.f, unit(rng) * 360.f, 0});
        switch (i % 3) {
            case 0: all.push_back(&o.AddComponent<SphereCollider>()); break;
            case 1: {
                auto& c = o.AddComponent<CapsuleCollider>();
                c.SetRadius(0.4f);
                c.SetHeight(1.8f);
                all.push_back(&c);
                break;
            }
            default: {
                auto& b = o.AddComponent<BoxCollider>();
                b.SetSize({0.5f + unit(rng) * 3, 0.5f + unit(rng), 0.5f + unit(rng) * 20});
                all.push_back(&b);
            }
        }
    }
    // The floor covers too many cells for the grid and goes to the large list.
    all.push_back(&Object("Far", {4000, 0, -3000}, 1).AddComponent<SphereCollider>());
    auto& floor = Object("Floor", {0, -0.5f, 0}, 2).AddComponent<BoxCollider>();
    // The top is at y = 0 and the sides reach 40, beyond the 30 within which origins are drawn.
    // Origins with y between -1 and 0 start inside the floor, and rays that see layer 2 then
    // expect distance 0.
    floor.SetSize({80, 1, 80});
    all.push_back(&floor);
    // The reference answers come from the shapes alone, without the world's grid. Nothing moves
    // later, so computing them once is enough.
    std::vector<std::pair<LayerMask, engine::WorldShape>> shapes;
    for (auto* c : all) shapes.emplace_back(c->LayerBit(), c->ComputeWorldShape());

    for (int r = 0; r < 400; ++r) {
        const glm::vec3 origin(place(rng), place(rng) * 0.1f + 0.5f, place(rng));
        // The small y component keeps long rays near the layer of colliders, whose centres lie
        // within 3 of y = 0 apart from chance of size.
        const glm::vec3 direction = glm::normalize(glm::vec3(unit(rng) - 0.5f, (unit(rng) - 0.5f) * 0.2f, unit(rng) - 0.5f));
        // Odd rays are unlimited, even ones 1 to 11 long. All layers are asked for only when r
        // divides by 4, so an unlimited ray sees a single layer.
        const float length = r % 2 ? Inf : 1 + unit(rng) * 10;
        const LayerMask mask = r % 4 == 0 ? engine::AllLayers : PhysicsLayers::Bit(r % 3);
        // Stays at Inf when nothing is hit, which the comparison with found relies on.
        float expected = Inf;
        size_t brute = 0;
        for (const auto& [layer, shape] : shapes) {
            float d;
            glm::vec3 n;
            if ((layer & mask) && shape.Raycast(origin, direction, length, d, n)) {
                expected = std::min(expected, d);
                ++brute;
            }
        }
        RaycastHit hit;
        const bool found = world.Raycast(origin, direction, hit, length, mask);
        SCOPED_TRACE(r);
        ASSERT_EQ(found, expected != Inf);
        if (found) {
            // Grazing hits amplify the rounding of renormalising the direction.
            EXPECT_NEAR(hit.distance, expected, 1e-3f);
        }
        std::vector<RaycastHit> hits;
        world.RaycastAll(origin, direction, hits, length, mask);
        // A collider that crosses several cells must still be listed once, and none may be left
        // out.
        EXPECT_EQ(hits.size(), brute);
    }
}

// A collider billions of units away (or at the far ends of the float range)
// coarsens the cells; rays among the near ones must still be answered.
TEST(RaycastFarTest, FarFlungCollidersLeaveRaysAmongTheNearOnesWorking) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> far;
    };
    // The two ends lie 6e38 apart on x and on z, more than a float can hold (about 3.4e38), so
    // even the width of the whole area overflows.
    const Case cases[] = {
        {"ten billion along x", {{1e10f, 0, 0}}},
        {"ten billion along z, behind", {{0, 0, -1e10f}}},
        {"at both ends of the float range", {{-3e38f, 0, 3e38f}, {3e38f, 0, -3e38f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Context local;
        PhysicsWorld& w = PhysicsWorld::Of(local);
        auto sphere = [&](const std::string& name, const glm::vec3& position) {
            GameObject& o = local.CreateObject(name);
            o.transform().SetPosition(position);
            o.AddComponent<SphereCollider>().SetRadius(0.5f);
        };
        sphere("Near", {0, 0, 5});
        sphere("Beside", {3, 0, 0});
        for (size_t i = 0; i < c.far.size(); ++i) sphere("Far" + std::to_string(i), c.far[i]);

        RaycastHit hit;
        ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.collider->gameObject().Name(), "Near");
        EXPECT_NEAR(hit.distance, 4.5f, Eps);
        std::vector<RaycastHit> hits;
        // The ray runs from x = -5 to 15 and meets Beside at 2.5, a distance of 7.5. Near lies 5
        // off its path, and the far spheres are out of its reach.
        ASSERT_EQ(w.RaycastAll({-5, 0, 0}, {1, 0, 0}, hits, 20.f), 1u);
        EXPECT_EQ(hits[0].collider->gameObject().Name(), "Beside");
        // The sphere at z = -1e10 lies on this line but far past the ray's end at 100.
        EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, -1}, hit, 100.f));
    }
}

}  // namespace
