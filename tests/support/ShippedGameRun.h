#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Context.h"
#include "tests/support/ChestOffer.h"

namespace testing_support {

// The shipped game played in-process, frame by frame, on a copy of its data
// (its chests offering `chestOffer` when one is given), a scratch save and a
// trace file, all in a folder of its own that goes with it.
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

    // Copies the data and starts the session; call under ASSERT_NO_FATAL_FAILURE.
    void Start(const std::vector<std::string>& chestOffer = {}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy(VOLLEY_SHIPPED_DATA_DIR, dir / "data", std::filesystem::copy_options::recursive);
        if (!chestOffer.empty()) {
            ASSERT_TRUE(SetChestOffer(dir / "data", chestOffer)) << "no power-up creator in the level";
        }
        Options options;
        options.dataDir = (dir / "data").string();
        options.saveDir = (dir / "save").string();
        options.trace = (dir / "trace.jsonl").string();
        session = std::make_unique<GameSession>(options, errors);
        session->Start();
    }

    engine::Context& Context() { return session->context(); }
    double Now() { return Context().time().UnscaledTime(); }
    void Frame() { session->Frame(Dt); }
    void RunFor(double seconds) {
        const double until = Now() + seconds;
        while (Now() + 1e-9 < until) Frame();
    }
    // A tap on the centre of the named UI object, for the coming frame.
    void Tap(const std::string& name) {
        float x = 0.f, y = 0.f;
        ASSERT_TRUE(session->CentreOf(name, x, y)) << name;
        session->Tap(x, y);
    }
    // Ends the run; its trace, line by line.
    std::vector<nlohmann::json> Finish() {
        session->Finish();
        session.reset();
        std::vector<nlohmann::json> trace;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));
        return trace;
    }

    std::filesystem::path dir;
    std::ostringstream errors;
    std::unique_ptr<GameSession> session;
};

}  // namespace testing_support
