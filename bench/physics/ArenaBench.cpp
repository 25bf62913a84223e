// The arena workload: a 40 x 40 floor in four walls, capsule enemies walking
// every physics step, per step 150 one-metre rays at enemy height against
// the enemy layer and 150 unlimited rays against the wall layer, and 20
// ground zones of 1 x 1 x 12 as trigger volumes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::PhysicsWorld;

constexpr int GroundLayer = 6;
constexpr int WallLayer = 7;
constexpr int EnemyLayer = 8;
constexpr int ZoneLayer = 9;
// Half the inner width: the walls are placed so that their inner faces stand at plus and minus 20
// on x and z.
constexpr float HalfArena = 20.f;

// A single component moves every enemy, so the walking costs one callback per step whatever the
// crowd size. It writes only the transforms; the physics world picks up the new positions later in
// the step.
class Walkers : public engine::Component {
public:
    struct Walker {
        engine::Ref<engine::GameObject> object;
        glm::vec3 velocity;
    };
    std::vector<Walker> walkers;

protected:
    void OnPhysicsStep() override {
        const float step = context().time().DeltaTime();
        for (auto& w : walkers) {
            engine::Transform& t = w.object->transform();
            glm::vec3 p = t.Position() + w.velocity * step;
            // Only x and z bounce. A walker at 18.98 moving 0.04 in a step reaches 19.02, past the
            // limit of 19, so its velocity flips and it is put back to 19. The clamp makes the
            // next step start inside the limit, so the velocity is not flipped a second time.
            for (int axis : {0, 2}) {
                if (std::abs(p[axis]) > HalfArena - 1.f) {
                    w.velocity[axis] = -w.velocity[axis];
                    p[axis] = std::clamp(p[axis], -HalfArena + 1.f, HalfArena - 1.f);
                }
            }
            t.SetPosition(p);
        }
    }
};

// Casts the same fixed rays every step and times nothing but itself. The rays stay put while the
// enemies move through them.
class RayVolley : public engine::Component {
public:
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
    };
    std::vector<Ray> arrowRays;
    std::vector<Ray> wallRays;
    engine::LayerMask enemyMask = 0;
    engine::LayerMask wallMask = 0;
    // Overwritten each step, so a reader must take it after every tick; it stays 0 while the
    // component is disabled.
    double lastSeconds = 0.0;
    int hits = 0;

protected:
    void OnPhysicsStep() override {
        auto& world = PhysicsWorld::Of(context());
        // The clock starts before the first ray, so the work of bringing the moved enemies up to
        // date for the queries counts as ray time.
        const auto start = Clock::now();
        engine::RaycastHit hit;
        for (const Ray& r : arrowRays) hits += world.Raycast(r.origin, r.direction, hit, 1.f, enemyMask);
        for (const Ray& r : wallRays) hits += world.Raycast(r.origin, r.direction, hit, PhysicsWorld::Unlimited, wallMask);
        lastSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// Marks the start and end of the world's step: one is registered before the
// world, the other after it.
class Stopwatch : public engine::FrameSystem {
public:
    explicit Stopwatch(Clock::time_point& mark) : _mark(mark) {}
    void OnPhysicsStep(float) override { _mark = Clock::now(); }

private:
    Clock::time_point& _mark;
};

// The marks are declared before the stopwatches that refer to them, and the stopwatches before the
// context they are registered with. Destruction runs in reverse, so the context goes first, while
// its systems still exist. Keep this order.
struct Arena {
    Clock::time_point stepStart;
    Clock::time_point stepEnd;
    Stopwatch before{stepStart};
    Stopwatch after{stepEnd};
    engine::Context context;
    RayVolley* volley = nullptr;

    Arena(int enemies, bool withRays) {
        // The fixed seed repeats the layout from run to run. Zones are drawn before enemies, so
        // they are the same for every enemy count; the rays are drawn after them and differ
        // between counts. An added draw shifts everything behind it.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> place(-HalfArena + 1.f, HalfArena - 1.f);
        std::uniform_real_distribution<float> turn(0.f, 6.2831853f);
        context.AddSystem(before);
        // This call must stay between the two AddSystem calls: it brings the world into the
        // context, and the order of registration puts its step between the two marks.
        auto& world = PhysicsWorld::Of(context);
        context.AddSystem(after);

        auto box = [&](const char* name, int layer, glm::vec3 position, glm::vec3 size) -> engine::BoxCollider& {
            auto& o = context.CreateObject(name);
            o.SetLayer(layer);
            o.transform().SetPosition(position);
            auto& b = o.AddComponent<engine::BoxCollider>();
            b.SetSize(size);
            return b;
        };
        // A box one high centred at -0.5 has its top at y = 0, where the enemies stand.
        box("Floor", GroundLayer, {0, -0.5f, 0}, {2 * HalfArena, 1, 2 * HalfArena});
        // The centre at 20.5 with a thickness of 1 puts the inner face at 20. The length of 42
        // reaches the outer faces of the neighbouring walls, which closes the corners.
        box("Wall", WallLayer, {0, 1.5f, HalfArena + 0.5f}, {2 * HalfArena + 2, 3, 1});
        box("Wall", WallLayer, {0, 1.5f, -HalfArena - 0.5f}, {2 * HalfArena + 2, 3, 1});
        box("Wall", WallLayer, {HalfArena + 0.5f, 1.5f, 0}, {1, 3, 2 * HalfArena + 2});
        box("Wall", WallLayer, {-HalfArena - 0.5f, 1.5f, 0}, {1, 3, 2 * HalfArena + 2});
        for (int i = 0; i < 20; ++i) {
            // Centres stay within 19 * 0.7 = 13.3 of the middle. A zone reaches at most about 6.02
            // from its centre, so at any angle it ends near 19.3, inside the walls.
            auto& zone = box("Zone", ZoneLayer, {place(rng) * 0.7f, 0.5f, place(rng) * 0.7f}, {1, 1, 12});
            zone.transform().SetLocalEulerAngles({0, glm::degrees(turn(rng)), 0});
            zone.SetIsTrigger(true);
        }

        auto& walkers = context.CreateObject("Walkers").AddComponent<Walkers>();
        for (int i = 0; i < enemies; ++i) {
            auto& o = context.CreateObject("Enemy");
            o.SetLayer(EnemyLayer);
            o.transform().SetPosition({place(rng), 0, place(rng)});
            auto& c = o.AddComponent<engine::CapsuleCollider>();
            c.SetRadius(0.4f);
            c.SetHeight(1.8f);
            // Half the height, so the capsule stands on the floor and spans the rays' height of 1.
            c.SetCenter({0, 0.9f, 0});
            const float a = turn(rng);
            walkers.walkers.push_back({engine::Ref<engine::GameObject>(&o), 2.f * glm::vec3(std::cos(a), 0, std::sin(a))});
        }

        volley = &context.CreateObject("Volley").AddComponent<RayVolley>();
        volley->SetEnabled(withRays);
        volley->enemyMask = engine::PhysicsLayers::Bit(EnemyLayer);
        volley->wallMask = engine::PhysicsLayers::Bit(WallLayer);
        for (int i = 0; i < 150; ++i) {
            const float a = turn(rng);
            const glm::vec3 direction(std::cos(a), 0, std::sin(a));
            volley->arrowRays.push_back({{place(rng), 1.f, place(rng)}, direction});
            // Wall rays start within 19 * 0.3 = 5.7 of the middle and run level at y = 1, between
            // the walls' bottom at 0 and top at 3, so each has a wall ahead of it.
            volley->wallRays.push_back({{place(rng) * 0.3f, 1.f, place(rng) * 0.3f}, direction});
        }
        (void)world;
        // One step before any measuring keeps the first-time work out of the results.
        context.Tick(0.02f);
    }
};

void BM_RayStep(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        arena.context.Tick(0.02f);
        // Reports the volley's own time in place of the whole tick; it takes effect through
        // UseManualTime below.
        state.SetIterationTime(arena.volley->lastSeconds);
    }
    benchmark::DoNotOptimize(arena.volley->hits);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RayStep)->Arg(50)->Arg(100)->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The world's step after the rays of the same step: the pass reuses their sync.
// Without rays (range(1) == 0) the pass syncs the moved enemies itself.
void BM_TriggerStep(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        arena.context.Tick(0.02f);
        state.SetIterationTime(std::chrono::duration<double>(arena.stepEnd - arena.stepStart).count());
    }
    // Read once after the loop, so it describes the last step and shows how much overlap the
    // timing covers.
    state.counters["contacts"] = static_cast<double>(PhysicsWorld::Of(arena.context).ContactCount());
    state.SetComplexityN(state.range(0));
}
// Eight runs, each enemy count with and without rays. They form one family, so the linear fit is
// made over both variants together.
BENCHMARK(BM_TriggerStep)
    ->ArgsProduct({{50, 100, 300, 1000}, {1, 0}})
    ->ArgNames({"enemies", "rays"})
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The whole frame of one physics step: walking, rays, triggers and the core's own work.
void BM_ArenaFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), true);
    for (auto _ : state) arena.context.Tick(0.02f);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArenaFrame)->Arg(50)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
