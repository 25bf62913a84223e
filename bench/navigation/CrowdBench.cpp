#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationArea.h"

namespace {

constexpr float Dt = 1.f / 60.f;
constexpr float HalfArena = 20.f;

// A crowd on the edge of a 40 x 40 arena, all walking to its centre.
struct Crowd {
    engine::Context context;
    std::vector<engine::NavigationAgent*> agents;

    explicit Crowd(int count) {
        auto& area = context.CreateObject("Ground").AddComponent<engine::NavigationArea>();
        area.SetBoundary({{-HalfArena, -HalfArena}, {HalfArena, -HalfArena}, {HalfArena, HalfArena}, {-HalfArena, HalfArena}});
        // Rings of agents a metre apart, from the edge inwards.
        int placed = 0;
        for (float ring = HalfArena - 0.5f; placed < count; ring -= 1.f) {
            const int perRing = static_cast<int>(6.2831853f * ring / 1.f);
            for (int k = 0; k < perRing && placed < count; ++k, ++placed) {
                const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(perRing);
                auto& o = context.CreateObject("Agent");
                o.transform().SetPosition({ring * std::sin(angle), 0.f, ring * std::cos(angle)});
                auto& agent = o.AddComponent<engine::NavigationAgent>();
                agent.SetRadius(0.4f);
                agent.SetStoppingDistance(1.f);
                agent.SetDestination({0.f, 0.f, 0.f});
                agents.push_back(&agent);
            }
        }
    }
};

// The walk in: agents far apart at first, closing up towards the end.
void BM_CrowdWalkingIn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto crowd = std::make_unique<Crowd>(count);
    int frame = 0;
    for (auto _ : state) {
        crowd->context.Tick(Dt);
        if (++frame == 300) {  // 5 s: about when the first ring reaches the middle
            state.PauseTiming();
            crowd = std::make_unique<Crowd>(count);
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(count);
}

// The jam: everyone pressed round the centre, the most contacts per agent.
void BM_CrowdJammed(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    for (int i = 0; i < 900; ++i) crowd.context.Tick(Dt);
    for (auto _ : state) crowd.context.Tick(Dt);
    state.SetComplexityN(count);
}

BENCHMARK(BM_CrowdWalkingIn)->Arg(50)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_CrowdJammed)->Arg(50)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
