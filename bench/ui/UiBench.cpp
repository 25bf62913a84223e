/*
 * Times three UI operations on a Hud of 5 and of 25 panels with 20 items each: collecting a
 * canvas's draw items, a raycast at a far point, and a context tick with a tap queued. Each
 * benchmark builds its own Hud before the loop, so construction is not timed. The event system is
 * looked up from the Hud's context, so the Hud has to outlive the loop.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Context.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A heads-up display of `panels` panels, each under a canvas group with
// `perPanel` images, one of them a button: about the size of a level's UI
// with its coin pool.
struct Hud {
    engine::Context context;
    engine::Canvas* canvas;

    Hud(int panels, int perPanel) {
        canvas = &context.CreateObject("Canvas").AddComponent<engine::Canvas>();
        for (int p = 0; p < panels; ++p) {
            auto& panel = context.CreateObject("Panel", &canvas->transform());
            auto& rt = panel.AddComponent<engine::RectTransform>();
            rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
            // Each panel's size delta is 20 less than the previous one's on both axes: panel 3
            // gets -60.
            rt.SetSizeDelta({-20.f * static_cast<float>(p), -20.f * static_cast<float>(p)});
            panel.AddComponent<engine::CanvasGroup>();
            for (int i = 0; i < perPanel; ++i) {
                auto& item = context.CreateObject("Item", &panel.transform());
                auto& irt = item.AddComponent<engine::RectTransform>();
                irt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
                // Scatters the items without random numbers, so every run has the same layout:
                // item 19 lands at x 703, y 1007.
                irt.SetAnchoredPosition({static_cast<float>(i * 37 % 1000), static_cast<float>(i * 53 % 1800)});
                item.AddComponent<engine::Image>();
                if (i == 0) item.AddComponent<engine::Button>();
            }
        }
    }
};

void BM_CollectDrawItems(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)), 20);
    std::vector<engine::DrawItem> items;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later iterations need not grow the vector again for the
        // same number of items.
        items.clear();
        hud.canvas->CollectDrawItems(items);
        benchmark::DoNotOptimize(items.data());
    }
    // Uses the count left by the last iteration, which holds for all of them because the Hud does
    // not change inside the loop.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_CollectDrawItems)->Arg(5)->Arg(25);

void BM_RaycastMiss(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)), 20);
    auto& events = engine::EventSystem::Of(hud.context);
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({5000.f, 5000.f}));
}
BENCHMARK(BM_RaycastMiss)->Arg(5)->Arg(25);

// A frame with one tap: press, release and click dispatch.
void BM_FrameWithTap(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)), 20);
    auto& events = engine::EventSystem::Of(hud.context);
    for (auto _ : state) {
        events.QueueTap({10.f, 10.f});
        hud.context.Tick(1.f / 60.f);
    }
}
BENCHMARK(BM_FrameWithTap)->Arg(5)->Arg(25);

}  // namespace
