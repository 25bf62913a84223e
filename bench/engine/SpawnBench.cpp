// Waves make and remove enemies all the time. An enemy-like object here is a
// walking agent with a capsule, a kinematic body and a skinned body renderer,
// plus four ragdoll parts, each a sphere with a kinematic body. A batch of
// 100 to 10 000 of them is made, run for one frame, then destroyed; the cost
// per enemy should not depend on the size of the batch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Context.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int EnemyLayer = 8;
constexpr int RagdollParts = 4;

// Enemies stand a metre apart on a square as wide as their count needs, so
// that every batch is as dense as a crowd of agents can be.
engine::GameObject& MakeEnemy(engine::Context& context, int index, int side) {
    auto& root = context.CreateObject("Enemy");
    root.SetLayer(EnemyLayer);
    root.transform().SetPosition({static_cast<float>(index % side), 0.f, static_cast<float>(index / side)});
    auto& agent = root.AddComponent<engine::NavigationAgent>();
    agent.SetRadius(0.4f);
    agent.SetDestination({0.f, 0.f, 0.f});
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0.f, 0.9f, 0.f});
    root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);

    auto& body = context.CreateObject("Body", &root.transform());
    body.AddComponent<engine::SkinnedMeshRenderer>();
    for (int p = 0; p < RagdollParts; ++p) {
        auto& part = context.CreateObject("Part", &body.transform());
        part.transform().SetLocalPosition({0.f, 0.4f * static_cast<float>(p + 1), 0.f});
        part.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        part.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    }
    return root;
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// range(0) enemies per batch. Counters, in microseconds per enemy: make_us
// for making them; destroy_us for the frame that destroys them, less the
// same frame without destruction (frame_us: the core's walk over every
// component, which any frame pays). Both frames run at time scale 0, so no
// agent walks and no physics step runs in them.
void BM_SpawnAndDestroy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int side = 1;
    while (side * side < count) ++side;
    engine::Context context;
    std::vector<engine::GameObject*> enemies;
    enemies.reserve(static_cast<size_t>(count));
    double makeSeconds = 0.0;
    double destroySeconds = 0.0;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < count; ++i) enemies.push_back(&MakeEnemy(context, i, side));
        const double make = Seconds(start);
        context.time().SetTimeScale(1.f);
        context.Tick(0.02f);

        context.time().SetTimeScale(0.f);
        start = Clock::now();
        context.Tick(0.02f);
        const double frame = Seconds(start);
        start = Clock::now();
        for (engine::GameObject* e : enemies) context.Destroy(*e);
        context.Tick(0.02f);
        const double destroy = Seconds(start) - frame;
        enemies.clear();

        makeSeconds += make;
        destroySeconds += destroy;
        frameSeconds += frame;
        state.SetIterationTime(make + destroy);
    }
    const double perEnemy = 1e6 / (static_cast<double>(state.iterations()) * count);
    state.counters["make_us"] = makeSeconds * perEnemy;
    state.counters["destroy_us"] = destroySeconds * perEnemy;
    state.counters["frame_us"] = frameSeconds * perEnemy;
    state.SetComplexityN(count);
}
BENCHMARK(BM_SpawnAndDestroy)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
