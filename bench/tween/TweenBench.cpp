#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// One frame of many running tweens of transforms (scale and punch), the
// tweens restarted whenever they end so that the count holds.
void BM_FrameWithTransformTweens(benchmark::State& state) {
    engine::Context context;
    std::vector<engine::Transform*> transforms;
    for (int64_t i = 0; i < state.range(0); ++i) transforms.push_back(&context.CreateObject("Element").transform());
    auto& tweens = engine::Tweens::Of(context);
    for (auto _ : state) {
        if (tweens.ActiveCount() == 0) {
            for (size_t i = 0; i < transforms.size(); ++i) {
                if (i % 2 == 0) engine::TweenScale(*transforms[i], 2.f, 1000.f);
                else engine::PunchScale(*transforms[i], glm::vec3(0.1f), 1000.f, 10, 1.f);
            }
        }
        context.Tick(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTransformTweens)->Arg(100)->Arg(1000);

// Starting and finishing short tweens: the cost of the allocation per tween.
void BM_StartAndFinishTweens(benchmark::State& state) {
    engine::Context context;
    auto& object = context.CreateObject("Target");
    auto& tweens = engine::Tweens::Of(context);
    float value = 0.f;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            tweens.To<float>(object, [&] { return value; }, [&](const float& v) { value = v; }, 1.f, 1.f / 60.f);
        context.Tick(1.f / 60.f);
    }
    benchmark::DoNotOptimize(value);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_StartAndFinishTweens);

// A scrambled number change, as a counter plays it every frame.
void BM_ScrambledNumberText(benchmark::State& state) {
    engine::Context context;
    auto& object = context.CreateObject("Counter");
    auto& tweens = engine::Tweens::Of(context);
    std::string text = "1000";
    for (auto _ : state) {
        if (!tweens.IsTweening(object))
            tweens.Text(object, [&] { return text; }, [&](const std::string& s) { text = s; },
                        "<color=#ffff00>1234567</color>", 1000.f, {.unrevealed = engine::Unrevealed::RandomDigits});
        context.Tick(1.f / 60.f);
    }
    benchmark::DoNotOptimize(text);
}
BENCHMARK(BM_ScrambledNumberText);

}  // namespace
