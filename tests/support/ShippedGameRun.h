#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/TraceLines.h"
#include "engine/core/Context.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/spawning/EnemiesList.h"
#include "tests/support/ChestOffer.h"

namespace testing_support {

// How a run starts. The shipped data is read where it lies unless the run
// changes it: then a copy is made in the run's folder.
struct RunSetup {
    // The chests offer exactly these assets.
    std::vector<std::string> chestOffer{};
    // Any other change to the data, made on the copy before the start.
    std::function<void(const std::filesystem::path& data)> editData{};
    // Saved values the run starts from, as --pref gives them.
    std::vector<std::pair<std::string, int32_t>> prefs{};
    int scene = 0;
    bool trace = true;
    // The screen's size from before the first scene.
    std::optional<glm::vec2> screen{};
    // Sees every trace line from the first scene on, trace file or not.
    TraceLines::Listener listener{};
};

// The shipped game played in-process, frame by frame, with a scratch save
// (and a trace file), all in a folder of its own that goes with it.
class ShippedGameRun {
public:
    static constexpr float Dt = 1.f / 60.f;

    explicit ShippedGameRun(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("volley-" + name + "-" + std::to_string(::getpid()))) {}
    ShippedGameRun(const ShippedGameRun&) = delete;
    ShippedGameRun& operator=(const ShippedGameRun&) = delete;
    ~ShippedGameRun() {
        session.reset();
        std::filesystem::remove_all(dir);
    }

    // Starts a new session on a fresh save, the last one's folder gone; call
    // under ASSERT_NO_FATAL_FAILURE.
    void Start(const RunSetup& setup = {}) {
        session.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Options options;
        options.dataDir = VOLLEY_SHIPPED_DATA_DIR;
        if (!setup.chestOffer.empty() || setup.editData) {
            std::filesystem::copy(VOLLEY_SHIPPED_DATA_DIR, dir / "data", std::filesystem::copy_options::recursive);
            options.dataDir = (dir / "data").string();
        }
        if (!setup.chestOffer.empty()) {
            ASSERT_TRUE(SetChestOffer(dir / "data", setup.chestOffer)) << "no power-up creator in the level";
        }
        if (setup.editData) {
            ASSERT_NO_FATAL_FAILURE(setup.editData(dir / "data"));
        }
        options.saveDir = (dir / "save").string();
        if (setup.trace) options.trace = TracePath().string();
        options.prefs = setup.prefs;
        options.scene = setup.scene;
        session = std::make_unique<GameSession>(options, errors);
        if (setup.listener) session->ListenToTrace(setup.listener);
        if (setup.screen) session->SetScreenSize(*setup.screen);
        session->Start();
    }

    engine::Context& Context() { return session->context(); }
    double Now() { return Context().time().UnscaledTime(); }
    // The level's state as the run's summary gives it: "playing", "won"...
    std::string Outcome() { return nlohmann::json::parse(session->Summary())["outcome"]; }
    void Frame(float dt = Dt) { session->Frame(dt); }
    void RunFor(double seconds) {
        const double until = Now() + seconds;
        while (Now() + 1e-9 < until) Frame();
    }
    // Frames until the game's unscaled clock reaches `time`.
    void RunUntil(double time, float dt = Dt) {
        while (Now() < time) Frame(dt);
    }
    // A tap on the centre of the named UI object, for the coming frame.
    void Tap(const std::string& name) { ASSERT_TRUE(session->TapObject(name)) << name; }
    // Strikes down every enemy on the list (by magic, which no defence stops).
    void StrikeDownEveryEnemy() {
        auto* list = Context().FindFirstActive<EnemiesList>();
        if (!list) return;
        std::vector<EnemyHealth*> live;
        for (const auto& e : list->GetEnemies())
            if (Enemy* enemy = e.Get()) live.push_back(enemy->GetComponent<EnemyHealth>());
        for (EnemyHealth* health : live) health->TakeDamage(1000, DamageType::Magic);
    }
    // Ends the run; its trace, line by line.
    std::vector<nlohmann::json> Finish() {
        session->Finish();
        session.reset();
        std::vector<nlohmann::json> trace;
        std::ifstream in(TracePath());
        for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));
        return trace;
    }

    std::filesystem::path dir;
    std::ostringstream errors;
    std::unique_ptr<GameSession> session;

private:
    std::filesystem::path TracePath() const { return dir / "trace.jsonl"; }
};

// The lines of a trace that carry the event.
inline std::vector<nlohmann::json> EventsOf(const std::vector<nlohmann::json>& trace, const std::string& ev) {
    std::vector<nlohmann::json> found;
    for (const auto& line : trace)
        if (line["ev"] == ev) found.push_back(line);
    return found;
}

}  // namespace testing_support
