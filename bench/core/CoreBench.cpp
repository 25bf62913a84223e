/*
 * Measures two basic engine costs: ticking a scene full of small components, and raising a
 * callback to several subscribers with or without tracing. Each benchmark builds its own context
 * outside the timed loop, so set-up is not measured.
 */
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/core/Callback.h"
#include "engine/core/Context.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.f;

protected:
    void OnFrame() override {
        // At the benchmark's step of 1/60 s this adds 1.5 degrees a tick.
        angle += 90.f * context().time().DeltaTime();
        transform().SetLocalEulerAngles({0.f, angle, 0.f});
    }
};

class Receiver {
public:
    void OnValue(float v) { sum += v; }
    float sum = 0.f;
};

class Emitter : public engine::Component {
public:
    engine::Callback<float> Shoot{this, "Shoot"};
};

// One frame of a scene with many components ticking.
void BM_FrameWithComponents(benchmark::State& state) {
    engine::Context context;
    for (int64_t i = 0; i < state.range(0); ++i) context.CreateObject("Spinner").AddComponent<Spinner>();
    for (auto _ : state) context.Tick(1.f / 60.f);
    // Counts component updates, so the item rates for 100 and 1000 components compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

// A callback raise with a few subscribers, tracing off and on.
void BM_CallbackRaise(benchmark::State& state) {
    engine::Context context;
    std::ostringstream sink;
    if (state.range(1)) context.trace().Open(sink);
    auto& emitter = context.CreateObject("Emitter").AddComponent<Emitter>();
    // Sized before subscribing, since the callback is given each element's address and growth
    // would move them.
    std::vector<Receiver> receivers(static_cast<size_t>(state.range(0)));
    for (auto& r : receivers) emitter.Shoot.Subscribe(&r, &Receiver::OnValue);
    for (auto _ : state) {
        emitter.Shoot.Raise(0.4f);
        // Empties the trace text once it passes 1 MiB, so memory stays bounded however many
        // iterations run.
        if (state.range(1) && sink.tellp() > (1 << 20)) sink.str("");
    }
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(BM_CallbackRaise)->Args({4, 0})->Args({16, 0})->Args({4, 1});

}  // namespace
