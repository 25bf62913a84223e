/*
 * Checks which renderers the registry of a context lists, and in what order. A renderer joins at
 * the end of the list when it becomes enabled and active in its hierarchy, and leaves when it is
 * switched off, destroyed or dropped by a scene load. Leaving keeps the order of the others, while
 * coming back means a new place at the end. The last test is separate and covers the points of a
 * line renderer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/VisionCone.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Renderer;

class RenderRegistryTest : public rendertest::RenderFixture {
protected:
    // Looked up from the context on each call, so the tests hold no reference across ticks and
    // scene loads.
    engine::RenderRegistry& registry() { return engine::RenderRegistry::Of(context); }
};

TEST_F(RenderRegistryTest, ListsEnabledRenderersInTheOrderTheyWereEnabled) {
    auto& mesh = Object("mesh").AddComponent<engine::MeshRenderer>();
    auto& skinned = Object("skinned").AddComponent<engine::SkinnedMeshRenderer>();
    auto& line = Object("line").AddComponent<engine::LineRenderer>();
    auto& particles = Object("particles").AddComponent<engine::ParticleSystem>();
    auto& cone = Object("cone").AddComponent<engine::VisionCone>();
    EXPECT_EQ(registry().Renderers(),
              (std::vector<Renderer*>{&mesh, &skinned, &line, &particles, &cone}));

    // Disabling the component and deactivating its object are two separate ways out of the list;
    // both take effect at once, without a tick.
    mesh.SetEnabled(false);
    line.gameObject().SetActive(false);
    EXPECT_EQ(registry().Renderers(), (std::vector<Renderer*>{&skinned, &particles, &cone}));

    mesh.SetEnabled(true);
    EXPECT_EQ(registry().Renderers(), (std::vector<Renderer*>{&skinned, &particles, &cone, &mesh}));
    // Mesh renderers of both kinds, by kind.
    EXPECT_EQ(registry().RenderersOf<engine::MeshRenderer>(),
              (std::vector<engine::MeshRenderer*>{&skinned, &mesh}));
    EXPECT_EQ(registry().RenderersOf<engine::ParticleSystem>(),
              (std::vector<engine::ParticleSystem*>{&particles}));
}

TEST_F(RenderRegistryTest, RenderersUnderAnInactiveParentAreNotListed) {
    auto& parent = Object("parent");
    parent.SetActive(false);
    // Adding the component does not list it, because its object is inactive through the parent
    // although its own switch was never touched. Activating the parent enables it.
    auto& child = Object("child", glm::vec3(0.f), &parent.transform()).AddComponent<engine::MeshRenderer>();
    EXPECT_TRUE(registry().Renderers().empty());
    parent.SetActive(true);
    EXPECT_EQ(registry().Renderers(), (std::vector<Renderer*>{&child}));
}

TEST_F(RenderRegistryTest, DestroyedRenderersLeaveTheListAtTheEndOfTheFrame) {
    auto& doomed = Object("doomed").AddComponent<engine::MeshRenderer>();
    auto& kept = Object("kept").AddComponent<engine::MeshRenderer>();
    context.Destroy(doomed.gameObject());
    EXPECT_EQ(registry().Renderers().size(), 2u) << "destruction waits for the end of the frame";
    context.Tick(.02f);
    EXPECT_EQ(registry().Renderers(), (std::vector<Renderer*>{&kept}));
}

// Enemies come and go by the dozen: after many leave (some destroyed, some
// switched off) the rest keep their order, and the ones back on follow them.
TEST_F(RenderRegistryTest, OrderSurvivesManyRenderersLeavingAndComingBack) {
    std::vector<engine::MeshRenderer*> all;
    for (int i = 0; i < 60; ++i) all.push_back(&Object("r" + std::to_string(i)).AddComponent<engine::MeshRenderer>());
    std::vector<Renderer*> expected;
    // Every fifth renderer stays, 12 in all. Of the other 48, the 24 with odd numbers are
    // destroyed and the 24 with even numbers are disabled, so both ways of leaving are mixed
    // throughout the list.
    for (int i = 0; i < 60; ++i) {
        if (i % 5 == 0) {
            expected.push_back(all[static_cast<size_t>(i)]);
            continue;
        }
        if (i % 2) context.Destroy(all[static_cast<size_t>(i)]->gameObject());
        else all[static_cast<size_t>(i)]->SetEnabled(false);
    }
    // The disabled ones are out already; the destroyed ones need the end of a frame.
    context.Tick(.02f);
    EXPECT_EQ(registry().Renderers(), expected);
    // Both numbers are even and not multiples of five, so these were disabled and their pointers
    // are still valid; an odd one would point to a destroyed renderer. Taking 8 before 2 shows
    // that the order of enabling counts, not that of creation.
    for (int i : {8, 2}) {
        all[static_cast<size_t>(i)]->SetEnabled(true);
        expected.push_back(all[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(registry().Renderers(), expected);
    EXPECT_EQ(registry().RenderersOf<engine::MeshRenderer>().size(), expected.size());
}

TEST_F(RenderRegistryTest, ASceneLoadEmptiesTheLists) {
    context.SetBuildList({{"a", [](engine::Context& c) { c.CreateObject("mesh").AddComponent<engine::MeshRenderer>(); }},
                          {"b", [](engine::Context&) {}}});
    context.LoadSceneNow(0);
    EXPECT_EQ(registry().Renderers().size(), 1u);
    // The second scene builds nothing, so an empty list means the load itself removed the old
    // renderer, with no tick in between.
    context.LoadSceneNow(1);
    EXPECT_TRUE(registry().Renderers().empty());
}

TEST(LineRendererTest, PointsInLocalSpaceAreTakenToTheWorld) {
    engine::Context context;
    auto& o = context.CreateObject("aim");
    o.transform().SetPosition({1.f, 0.f, 2.f});
    o.transform().SetEulerAngles({0.f, 90.f, 0.f});
    auto& line = o.AddComponent<engine::LineRenderer>();
    // A quarter turn to the right takes +z to +x, so the second point becomes (6, 0, 0) and, with
    // the object's position added, (7, 0, 2).
    line.SetPositions({{0.f, 0.f, 0.f}, {0.f, 0.f, 6.f}});

    EXPECT_EQ(line.WorldPositions(), line.Positions()) << "world space by default";
    line.SetUseWorldSpace(false);
    const auto world = line.WorldPositions();
    rendertest::ExpectNear(world[0], {1.f, 0.f, 2.f}, 1e-5f, "start");
    rendertest::ExpectNear(world[1], {7.f, 0.f, 2.f}, 1e-5f, "forward, turned right");

    // Growing the list fills the new place with a zero point. Valid indices are now 0 to 2, so 3,
    // the count itself, has to throw for reading and writing alike.
    line.SetPositionCount(3);
    EXPECT_EQ(line.GetPosition(2), glm::vec3(0.f));
    EXPECT_THROW(line.SetPosition(3, glm::vec3(1.f)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(line.GetPosition(3)), std::out_of_range);
}

}  // namespace
