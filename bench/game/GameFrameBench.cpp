// The game's own frame: the shipped first level in play with a crowd of live
// enemies of every kind copied from the shipped templates, walking to the
// ballista and striking it, some of them frozen or burning, and for the
// busiest frame arrows flying out of the ballista through the crowd and
// coins flying to the counter. Physics, navigation, the state machines,
// animators, debuffs, hits, bodies falling and being removed, coins and the
// level's UI all run as in the game; only drawing is left out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Context.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/di/Container.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDebuff.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/Player.h"
#include "game/projectiles/Projectile.h"
#include "game/rewards/CoinsPool.h"
#include "game/spawning/EnemiesWawes.h"

namespace {

constexpr float Dt = 1.f / 60.f;
const char* const Kinds[] = {"EnemyDefault", "EnemyWithShield", "EnemyArmored",
                             "EnemyArmoredLarge", "EnemyDino", "EnemyFat"};

struct Crowd {
    int enemies = 0;
    int arrows = 0;  // in flight
    int coins = 0;   // on their way to the counter
};

class Level {
public:
    explicit Level(Crowd crowd) : _count(crowd.enemies), _crowd(crowd) {
        _save = std::filesystem::temp_directory_path() / ("volley-bench-game-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_save);
        Options options;
        options.saveDir = _save.string();
        // A ballista that outlives the crowd's strikes (the health is capped).
        options.prefs = {{"HealthLevel", 100000000}};
        _session = std::make_unique<GameSession>(options, _errors);
        _session->Start();
        while (context().time().UnscaledTime() < 2.5) _session->Frame(Dt);
        float x = 0.f, y = 0.f;
        if (!_session->CentreOf("StartTap", x, y)) throw std::runtime_error("the level has no start tap");
        _session->Tap(x, y);
        _session->Frame(Dt);
        // The crowd stands in for the waves.
        context().FindFirstActive<EnemiesWawes>()->DisableWave();
        _player = context().FindFirstActive<Player>();
        auto& loader = context().services().Get<engine::data::DataLoader>();
        for (const char* kind : Kinds) _templates.emplace_back(loader.FindTemplate(kind, "bench", ""));
        _arrow = loader.FindTemplate("DefaultArrow", "bench", "");
        _coins = context().FindFirstActive<CoinsPool>();
        for (int i = 0; i < _count; ++i) _enemies.push_back(Spawn(i, _random() % 2 == 0 ? 3.f : 8.f));
        // Into the steady state: the first are striking, the rest walking up.
        for (int i = 0; i < 180; ++i) Frame();
    }
    ~Level() {
        _session.reset();
        std::filesystem::remove_all(_save);
    }

    // One frame; an enemy that burned to death is replaced by a fresh one at
    // the arena's edge, so the live count stays put, as waves keep it.
    // Arrows that hit or reached a wall and coins that arrived are replaced
    // the same way.
    void Frame() {
        _session->Frame(Dt);
        for (int i = 0; i < _count; ++i) {
            Enemy* e = _enemies[i].Get();
            if (e && e->GetComponent<EnemyHealth>()->CurrentHealth() > 0.f) continue;
            _enemies[i] = Spawn(i, 15.f);
            ++replaced;
        }
        TopUpArrows();
        TopUpCoins();
    }

    engine::Context& context() { return _session->context(); }
    int replaced = 0;
    // Sums over frames of the arrows and coins still flying after a frame.
    double flyingArrows = 0, flyingCoins = 0;
    int arrowsMade = 0;

private:
    // Kinds in turn; every third frozen, every tenth burning.
    engine::Ref<Enemy> Spawn(int i, float minRadius) {
        std::uniform_real_distribution<float> turn(0.f, glm::two_pi<float>()), reach(minRadius, 17.f);
        const float a = turn(_random), r = reach(_random);
        engine::data::Template<Enemy> tpl(_templates[i % 6]);
        engine::di::InjectArgs args;
        args.Add(_player);
        Enemy* e = engine::data::Instantiate(tpl, glm::vec3(r * std::cos(a), 0.f, r * std::sin(a)), glm::quat(1, 0, 0, 0),
                                             nullptr, args);
        auto* debuff = e->GetComponent<EnemyDebuff>();
        if (i % 3 == 0) debuff->StartFrozen();
        if (i % 10 == 1) debuff->StartBurn();
        return engine::Ref<Enemy>(e);
    }

    void TopUpArrows() {
        int flying = 0;
        for (auto it = _arrows.begin(); it != _arrows.end();) {
            Projectile* a = it->Get();
            if (!a || !a->Enabled()) {
                it = _arrows.erase(it);
                continue;
            }
            ++flying;
            ++it;
        }
        flyingArrows += flying;
        std::uniform_real_distribution<float> turn(0.f, glm::two_pi<float>());
        engine::data::Template<Projectile> tpl(_arrow);
        for (; flying < _crowd.arrows; ++flying) {
            const float a = turn(_random);
            Projectile* arrow = engine::data::Instantiate(tpl, glm::vec3(0.f, 0.5f, 0.f),
                                                          glm::angleAxis(a, glm::vec3(0.f, 1.f, 0.f)));
            arrow->StartMove();
            _arrows.emplace_back(arrow);
            ++arrowsMade;
        }
    }

    void TopUpCoins() {
        if (!_coins || _crowd.coins == 0) return;
        int out = 0;
        for (const auto& c : _coins->Coins()) out += c && !c->InPool();
        flyingCoins += out;
        std::uniform_real_distribution<float> place(-10.f, 10.f);
        // Three at a time, as over a kill.
        for (; out < _crowd.coins; out += 3) _coins->SpawnCoins(glm::vec3(place(_random), 0.f, place(_random)));
    }

    int _count;
    Crowd _crowd;
    std::filesystem::path _save;
    std::ostringstream _errors;
    std::unique_ptr<GameSession> _session;
    Player* _player = nullptr;
    std::vector<std::shared_ptr<const engine::data::TemplateData>> _templates;
    std::vector<engine::Ref<Enemy>> _enemies;
    std::shared_ptr<const engine::data::TemplateData> _arrow;
    std::vector<engine::Ref<Projectile>> _arrows;
    CoinsPool* _coins = nullptr;
    std::mt19937 _random{300};
};

void Run(benchmark::State& state, Crowd crowd) {
    Level level(crowd);
    const int before = level.replaced;
    level.flyingArrows = level.flyingCoins = 0;
    level.arrowsMade = 0;
    for (auto _ : state) level.Frame();
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["replaced/frame"] = static_cast<double>(level.replaced - before) / frames;
    if (crowd.arrows > 0) state.counters["arrows"] = level.flyingArrows / frames;
    if (crowd.arrows > 0) state.counters["arrows made/frame"] = level.arrowsMade / frames;
    if (crowd.coins > 0) state.counters["coins"] = level.flyingCoins / frames;
}

// How the frame grows with the crowd: the fitted line and its error show
// whether it is linear.
void BM_GameFrame(benchmark::State& state) {
    Run(state, {static_cast<int>(state.range(0)), 0, 0});
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GameFrame)
    ->ArgName("enemies")
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(300)
    ->Arg(500)
    ->Arg(750)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The heaviest frame the game is built for.
void BM_BusiestFrame(benchmark::State& state) { Run(state, {300, 150, 45}); }
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
