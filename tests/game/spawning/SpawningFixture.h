#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesSpawner.h"
#include "game/spawning/EnemiesWawes.h"
#include "game/spawning/EnemyType.h"
#include "tests/game/flow/LevelFixture.h"

namespace testing_support {

// Binds the player and six enemy factories that build a bare enemy in code,
// named after its kind, so the spawning tests need no enemy templates.
class TestEnemyFactories : public engine::Component, public engine::di::Installer {
public:
    static void Describe(engine::data::TypeBuilder<TestEnemyFactories>& t) {
        t.Field("_player", &TestEnemyFactories::_player);
    }

    void InstallBindings(engine::di::Container& container) override {
        container.Bind(_player.Get());
        for (const auto& [type, name] : EnumEntries(EnemyType{})) {
            auto copy = [&context = context(), kind = std::string(name)](const engine::di::InjectArgs& args) -> engine::GameObject& {
                auto& o = context.CreateDormantObject(kind);
                o.AddComponent<Enemy>().Constructor(args.Find<Player>());
                return o;
            };
            container.BindOwned(std::make_unique<Enemy::Factory>(copy), static_cast<int>(type));
        }
    }

private:
    engine::Ref<Player> _player;
};

// One wave: the spawner's own fields (JSON members, may be empty) and where
// its spawn points stand, relative to the spawner at (1, 0, 0).
struct WaveSpawner {
    std::string fields;
    std::vector<std::array<float, 3>> points = {{0.f, 0.f, 0.f}};
};

// A level of waves and the live list, with the test factories. Objects:
// 0 player, 1 factories, 2 waves (spawners as its children), 3 list.
inline std::string WavesLevel(const std::vector<WaveSpawner>& waves, const std::string& wavesFields = "") {
    std::string spawners;
    for (size_t w = 0; w < waves.size(); ++w) {
        std::string points;
        for (size_t p = 0; p < waves[w].points.size(); ++p) {
            const auto& at = waves[w].points[p];
            points += std::string(p ? ", " : "") + R"({"name": "Point)" + std::to_string(w) + "_" + std::to_string(p) +
                      R"(", "position": [)" + std::to_string(at[0]) + ", " + std::to_string(at[1]) + ", " +
                      std::to_string(at[2]) + R"(], "components": [{"type": "SpawnPoint"}]})";
        }
        const std::string fields = waves[w].fields.empty() ? "" : ", " + waves[w].fields;
        spawners += std::string(w ? ", " : "") + R"({"name": "Wave)" + std::to_string(w) +
                    R"(", "position": [1, 0, 0], "components": [{"type": "EnemiesSpawner", "enabled": false)" + fields +
                    R"(}], "children": [)" + points + "]}";
    }
    const std::string extra = wavesFields.empty() ? "" : ", " + wavesFields;
    return R"({"objects": [
  {"id": "player", "name": "Player", "components": [{"type": "PlayerHealth"}, {"type": "PlayerEffects"}, {"type": "Player"}]},
  {"name": "Factories", "components": [{"type": "TestEnemyFactories", "_player": {"ref": "player"}}]},
  {"id": "waves", "name": "Waves", "components": [{"type": "EnemiesWawes", "_enemiesList": {"ref": "list"})" +
           extra + R"(}], "children": [)" + spawners + R"(]},
  {"id": "list", "name": "EnemiesList", "components": [{"type": "EnemiesList", "_enemiesWawes": {"ref": "waves"}}]}
]})";
}

// A level of waves read through the trace: every event of the spawning
// components, with its frame, time and arguments.
class SpawningFixture : public LevelFixture {
protected:
    std::ostringstream traceOut;

    void SetUp() override {
        LevelFixture::SetUp();
        registry.Register<TestEnemyFactories>("TestEnemyFactories");
        context.trace().Open(traceOut);
    }
    void TearDown() override {
        context.trace().Close();
        LevelFixture::TearDown();
    }

    void LoadWaves(const std::vector<WaveSpawner>& waves, const std::string& wavesFields = "") {
        LoadScene(WavesLevel(waves, wavesFields));
    }

    EnemiesWawes& Waves() { return Get<EnemiesWawes>(); }
    EnemiesList& List() { return Get<EnemiesList>(); }
    EnemiesSpawner& Spawner(int wave) {
        return *Find("Wave" + std::to_string(wave))->GetComponent<EnemiesSpawner>();
    }

    // Kills every live enemy, in the order they were made.
    void KillAll() {
        std::vector<Enemy*> live;
        for (const auto& e : List().GetEnemies()) live.push_back(e.Get());
        for (Enemy* e : live) e->Suicide();
    }

    // Runs frame by frame, killing each enemy on the frame after it appears.
    void RunKilling(float seconds) {
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            context.Tick(Dt);
            KillAll();
        }
    }

    struct Event {
        std::string ev;
        long frame;
        double time;
        nlohmann::json args;
    };

    // The traced events whose name starts with one of `prefixes`.
    std::vector<Event> Events(const std::vector<std::string>& prefixes = {"EnemiesSpawner.", "EnemiesList.",
                                                                          "EnemiesWawes."}) const {
        std::vector<Event> out;
        std::istringstream in(traceOut.str());
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            const std::string ev = j["ev"];
            for (const auto& p : prefixes)
                if (ev.rfind(p, 0) == 0) out.push_back({ev, j["f"].get<long>(), j["t"].get<double>(), j["args"]});
        }
        return out;
    }

    std::vector<std::string> Names(const std::vector<Event>& events) const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.ev);
        return out;
    }

    std::vector<Event> Only(const std::string& ev) const { return Events({ev}); }
};

}  // namespace testing_support
