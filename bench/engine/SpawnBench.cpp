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

engine::GameObject& MakeEnemy(engine::Context& context, int index) {
    auto& root = context.CreateObject("Enemy");
    root.SetLayer(EnemyLayer);
    // Spread over a 50 x 50 m square, whatever the count.
    root.transform().SetPosition({static_cast<float>(index % 97) * 0.5f, 0.f, static_cast<float>(index / 97 % 97) * 0.5f});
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

// range(0) enemies per batch; the counters are microseconds per enemy for the
// making and for the destroying frame (the frame is run at time scale 0, so
// it holds the destruction and little else).
void BM_SpawnAndDestroy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Context context;
    std::vector<engine::GameObject*> enemies;
    enemies.reserve(static_cast<size_t>(count));
    double makeSeconds = 0.0;
    double destroySeconds = 0.0;
    for (auto _ : state) {
        const auto made = Clock::now();
        for (int i = 0; i < count; ++i) enemies.push_back(&MakeEnemy(context, i));
        const auto madeEnd = Clock::now();
        context.time().SetTimeScale(1.f);
        context.Tick(0.02f);

        context.time().SetTimeScale(0.f);
        const auto destroyed = Clock::now();
        for (engine::GameObject* e : enemies) context.Destroy(*e);
        context.Tick(0.02f);
        const auto destroyedEnd = Clock::now();
        enemies.clear();

        const double make = std::chrono::duration<double>(madeEnd - made).count();
        const double destroy = std::chrono::duration<double>(destroyedEnd - destroyed).count();
        makeSeconds += make;
        destroySeconds += destroy;
        state.SetIterationTime(make + destroy);
    }
    const double perEnemy = 1e6 / (static_cast<double>(state.iterations()) * count);
    state.counters["make_us"] = makeSeconds * perEnemy;
    state.counters["destroy_us"] = destroySeconds * perEnemy;
    state.SetComplexityN(count);
}
BENCHMARK(BM_SpawnAndDestroy)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
