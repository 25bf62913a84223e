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

// The same walk at a density that does not grow with the crowd: each agent
// walks to the centre of its own cell of a grid of 5 x 5 m cells, with four
// agents to a cell, so the cost per agent shows the neighbour search alone.
void BM_CrowdAtFixedDensity(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Context context;
    const int cells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) / 4.f)));
    const float half = 2.5f * static_cast<float>(cells);
    context.CreateObject("Ground").AddComponent<engine::NavigationArea>().SetBoundary(
        {{-half, -half}, {half, -half}, {half, half}, {-half, half}});
    for (int i = 0; i < count; ++i) {
        const int cell = i / 4, corner = i % 4;
        const glm::vec2 centre{-half + 2.5f + 5.f * static_cast<float>(cell % cells),
                               -half + 2.5f + 5.f * static_cast<float>(cell / cells)};
        const glm::vec2 start = centre + glm::vec2(corner % 2 ? 2.f : -2.f, corner / 2 ? 2.f : -2.f);
        auto& o = context.CreateObject("Agent");
        o.transform().SetPosition({start.x, 0.f, start.y});
        auto& agent = o.AddComponent<engine::NavigationAgent>();
        agent.SetRadius(0.4f);
        agent.SetStoppingDistance(0.5f);
        agent.SetDestination({centre.x, 0.f, centre.y});
    }
    for (auto _ : state) context.Tick(Dt);
    state.SetComplexityN(count);
}

BENCHMARK(BM_CrowdAtFixedDensity)->Arg(50)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_CrowdWalkingIn)->Arg(50)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_CrowdJammed)->Arg(50)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
