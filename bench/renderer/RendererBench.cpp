// Frame time of the renderer for a busy arena: many compound figures with
// their contact shadows, arrows, lines, particles and a full UI. Needs a
// display (run under xvfb-run -a); without one it reports why and measures
// nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/platform/DesktopPlatform.h"
#include "app/renderer/GameRenderer.h"
#include "app/renderer/RenderTarget.h"
#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void BuildArena(engine::Context& context, int figures) {
    auto& camera = context.CreateObject("Camera");
    camera.transform().SetPosition({0.f, 14.f, -11.f});
    camera.transform().SetEulerAngles({52.f, 0.f, 0.f});
    camera.AddComponent<engine::Camera>().SetMain(true);

    auto& floor = context.CreateObject("Floor");
    floor.transform().SetLocalScale({30.f, 1.f, 30.f});
    floor.AddComponent<engine::MeshRenderer>().SetModel("Arena");

    const char* kinds[] = {"Enemy.Default", "Enemy.WithShield", "Enemy.Armored",
                           "Enemy.ArmoredLarge", "Enemy.Dino", "Enemy.Fat"};
    for (int i = 0; i < figures; ++i) {
        auto& enemy = context.CreateObject("Enemy");
        enemy.transform().SetPosition({static_cast<float>(i % 10) * 1.8f - 8.f, 0.f, static_cast<float>(i / 10) * 1.8f});
        enemy.AddComponent<engine::MeshRenderer>().SetModel(kinds[i % 6]);
        auto& arrow = context.CreateObject("Arrow");
        arrow.transform().SetPosition({static_cast<float>(i % 10) - 5.f, 1.f, static_cast<float>(i / 10) * 1.3f});
        arrow.AddComponent<engine::MeshRenderer>().SetModel("Arrow");
    }
    auto& aim = context.CreateObject("Aim");
    aim.AddComponent<engine::LineRenderer>().SetPositions({{0.f, 0.5f, 0.f}, {0.f, 0.5f, 6.f}});
    auto& sparks = context.CreateObject("Sparks");
    auto& particles = sparks.AddComponent<engine::ParticleSystem>();
    particles.SetLooping(true);
    particles.SetRateOverTime(200.f);
    particles.SetMaxParticles(300);

    auto& canvasObject = context.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    for (int i = 0; i < 20; ++i) {
        auto& panel = context.CreateObject("Panel", &canvasObject.transform());
        auto& rect = panel.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0.05f * static_cast<float>(i), 0.9f});
        rect.SetAnchorMax({0.05f * static_cast<float>(i) + 0.04f, 0.95f});
        panel.AddComponent<engine::Image>().SetSprite(i % 2 ? "Circle" : "RoundedRect");
        auto& label = context.CreateObject("Label", &panel.transform());
        label.AddComponent<engine::Text>().SetContent("x" + std::to_string(i));
    }
}

void BM_RenderBusyArena(benchmark::State& state) {
    if (!DesktopPlatform::DisplayAvailable()) {
        state.SkipWithError("no display: run the benchmark under xvfb-run -a");
        return;
    }
    // One window for every run: a virtual display resets when its last
    // client leaves, and the next run could not connect while it does.
    static DesktopPlatform platform([] {
        DesktopPlatform::Settings settings;
        settings.visible = false;
        return settings;
    }());
    auto context = std::make_unique<engine::Context>(1);
    BuildArena(*context, static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) context->Tick(1.f / 60.f);
    GameRenderer renderer;
    const glm::ivec2 size{540, 960};
    RenderTarget target(size);
    target.Bind();
    for (auto _ : state) {
        renderer.Render(*context, size);
        // Waits for the GPU, so the time is the frame's and not the queue's.
        glFinish();
    }
    RenderTarget::Unbind();
    state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
    state.counters["meshParts"] = renderer.LastFrame().meshParts;
    state.SetLabel("540x960 offscreen");
}
BENCHMARK(BM_RenderBusyArena)->Arg(20)->Arg(60)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
