// The game's own frame: the shipped first level in play with a crowd of live
// enemies of every kind copied from the shipped templates, walking to the
// ballista and striking it, some of them frozen or burning. Physics,
// navigation, the state machines, animators, debuffs, bodies falling and
// being removed, and the level's UI all run as in the game; only drawing is
// left out.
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
#include "game/spawning/EnemiesWawes.h"

namespace {

constexpr float Dt = 1.f / 60.f;
const char* const Kinds[] = {"EnemyDefault", "EnemyWithShield", "EnemyArmored",
                             "EnemyArmoredLarge", "EnemyDino", "EnemyFat"};

class Level {
public:
    explicit Level(int enemies) : _count(enemies) {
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
    void Frame() {
        _session->Frame(Dt);
        for (int i = 0; i < _count; ++i) {
            Enemy* e = _enemies[i].Get();
            if (e && e->GetComponent<EnemyHealth>()->CurrentHealth() > 0.f) continue;
            _enemies[i] = Spawn(i, 15.f);
            ++replaced;
        }
    }

    engine::Context& context() { return _session->context(); }
    int replaced = 0;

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

    int _count;
    std::filesystem::path _save;
    std::ostringstream _errors;
    std::unique_ptr<GameSession> _session;
    Player* _player = nullptr;
    std::vector<std::shared_ptr<const engine::data::TemplateData>> _templates;
    std::vector<engine::Ref<Enemy>> _enemies;
    std::mt19937 _random{300};
};

void BM_GameFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    const int before = level.replaced;
    for (auto _ : state) level.Frame();
    state.counters["replaced/frame"] =
        static_cast<double>(level.replaced - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_GameFrame)->ArgName("enemies")->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
