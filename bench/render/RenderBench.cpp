/*
 * Measures the processor's share of drawing, with no window or graphics device: simulating
 * particles, projecting points to the screen and posing the parts of skinned meshes. Each
 * benchmark fills a context of its own before its loop, so the setup is not timed. The particle
 * case advances the context with ticks, while the other two query a scene that stands still. All
 * report items per second, but an item is a particle, a point or a renderer in turn.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

// Frames of a scene full of effects: each system emits 50 a second and keeps
// about 100 particles alive.
void BM_ParticleFrames(benchmark::State& state) {
    engine::Context context(1);
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = context.CreateObject("effect").AddComponent<engine::ParticleSystem>();
        s.SetRateOverTime(50.f);
        s.SetStartLifetime(2.f);
        s.SetGravityModifier(.5f);
        s.SetShape(engine::ParticleShape::Sphere);
    }
    // Two seconds, one full lifetime: by then 50 * 2 = 100 particles live in each system and
    // births balance deaths. Without this the first iterations would run on half-empty systems.
    for (int i = 0; i < 120; ++i) context.Tick(1.f / 60.f);
    for (auto _ : state) context.Tick(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 100);
}
BENCHMARK(BM_ParticleFrames)->Arg(10)->Arg(100);

// Coins ask the camera for the screen point of every kill.
void BM_WorldToScreenPoint(benchmark::State& state) {
    engine::Context context(1);
    auto& o = context.CreateObject("camera");
    o.transform().SetPosition({0.f, 12.f, -10.f});
    o.transform().SetEulerAngles({50.f, 0.f, 0.f});
    auto& camera = o.AddComponent<engine::Camera>();
    std::vector<glm::vec3> points;
    // A grid of 32 by 32 on the ground, x from -16 to 15 and z from 0 to 31; i = 33 gives x = -15,
    // z = 1.
    for (int i = 0; i < 1024; ++i) points.emplace_back(static_cast<float>(i % 32) - 16.f, 0.f, static_cast<float>(i / 32));
    for (auto _ : state) {
        for (const glm::vec3& p : points) benchmark::DoNotOptimize(camera.WorldToScreenPoint(p, 1080.f, 1920.f));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_WorldToScreenPoint);

// What the renderer does each frame: list the renderers and pose their parts.
void BM_EnumerateAndPose(benchmark::State& state) {
    engine::Context context(1);
    for (int i = 0; i < state.range(0); ++i) {
        auto& r = context.CreateObject("enemy").AddComponent<engine::SkinnedMeshRenderer>();
        std::vector<engine::MeshPart> parts(6);
        for (size_t p = 0; p < parts.size(); ++p) parts[p].name = "part" + std::to_string(p);
        r.SetParts(parts);
        engine::BlendShape shape;
        shape.name = "Open";
        // The shape moves and turns one part of the six, matched by its name.
        shape.offsets.push_back({"part2", {0.f, 1.f, 0.f}, engine::EulerToQuat({30.f, 0.f, 0.f}), glm::vec3(0.f)});
        r.SetBlendShapes({shape});
        // The index refers to the list set just above, so the shapes must come first. The weight
        // is not zero, so the shape takes part in the pose.
        r.SetBlendShapeWeight(0, 40.f);
    }
    auto& registry = engine::RenderRegistry::Of(context);
    for (auto _ : state) {
        size_t parts = 0;
        for (auto* mesh : registry.RenderersOf<engine::MeshRenderer>()) parts += mesh->PosedParts().size();
        benchmark::DoNotOptimize(parts);
    }
    // Counts renderers, not parts: 100 renderers hold 600 parts but count as 100 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnumerateAndPose)->Arg(100)->Arg(1000);

}  // namespace
