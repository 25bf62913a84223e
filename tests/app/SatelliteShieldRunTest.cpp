#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpView.h"
#include "game/spawning/EnemiesList.h"

namespace {

constexpr float Dt = 1.f / 60.f;

// The shipped first level, its chest offering the shield beside the heal.
// The test strikes one enemy down to bring the chest, picks the shield and
// then leaves the ballista alone, so the enemies walk into the ring.
class SatelliteShieldRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("volley-shield-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy(VOLLEY_SHIPPED_DATA_DIR, dir / "data", std::filesystem::copy_options::recursive);
        // The offer stands in the level or in a part it includes.
        const auto scenes = dir / "data" / "scenes";
        std::vector<std::string> files{"Level1.json"};
        bool offered = false;
        for (size_t i = 0; i < files.size() && !offered; ++i) {
            nlohmann::json scene = nlohmann::json::parse(std::ifstream(scenes / files[i]));
            for (const auto& included : scene.value("include", nlohmann::json::array())) files.push_back(included);
            offered = OfferTheShield(scene);
            if (offered) std::ofstream(scenes / files[i]) << scene.dump(2);
        }
        ASSERT_TRUE(offered) << "no power-up creator in the level";

        Options options;
        options.dataDir = (dir / "data").string();
        options.saveDir = (dir / "save").string();
        options.trace = (dir / "trace.jsonl").string();
        session = std::make_unique<GameSession>(options, errors);
        session->Start();
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dir);
    }

    static bool OfferTheShield(nlohmann::json& object) {
        if (object.is_array()) {
            for (auto& o : object)
                if (OfferTheShield(o)) return true;
            return false;
        }
        if (!object.is_object()) return false;
        if (object.value("type", "") == "PowerUpsCreator") {
            object["_powerUps"] = nlohmann::json::parse(R"([{"asset": "powerups/SatelliteShield"}, {"asset": "powerups/Heal"}])");
            return true;
        }
        for (auto& [key, value] : object.items())
            if (OfferTheShield(value)) return true;
        return false;
    }

    engine::Context& Context() { return session->context(); }
    std::string Phase() { return nlohmann::json::parse(session->Summary())["outcome"]; }
    double Now() { return Context().time().UnscaledTime(); }

    void Tap(const std::string& name) {
        float x = 0.f, y = 0.f;
        ASSERT_TRUE(session->CentreOf(name, x, y)) << name;
        session->Tap(x, y);
    }
    void TapTheShieldCard() {
        for (const auto& o : Context().ActiveScene().Objects()) {
            const auto* view = o->GetComponent<PowerUpView>();
            if (view && view->CurrentPowerUp() && view->CurrentPowerUp()->Name() == "Satellite Shield") return Tap(o->Name());
        }
    }
    void StrikeAnEnemyDown() {
        if (auto* list = Context().FindFirstActive<EnemiesList>())
            for (const auto& e : list->GetEnemies())
                if (Enemy* enemy = e.Get()) {
                    auto* health = enemy->GetComponent<EnemyHealth>();
                    if (health->CurrentHealth() > 0.f) return health->TakeDamage(1000, DamageType::Magic);
                }
    }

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

TEST_F(SatelliteShieldRun, ThePickedShieldStrikesTheEnemiesThatComeNear) {
    while (Now() < 2.5) session->Frame(Dt);
    Tap("StartTap");
    bool struck = false;
    while (Now() < 90.0 && Phase() != "lost" && Phase() != "won") {
        if (Phase() == "powerups") {
            TapTheShieldCard();
        } else if (!struck && Now() > 10.0) {
            StrikeAnEnemyDown();
            struck = true;
        }
        session->Frame(Dt);
    }
    ASSERT_TRUE(errors.str().empty()) << errors.str();
    const auto trace = Finish();

    // Strikes counted per showing of the shield: each of the five satellites strikes once.
    std::vector<int> strikesPerShowing;
    std::vector<int> strikeFrames;
    for (const auto& line : trace) {
        const std::string ev = line["ev"];
        if (ev == "Bus.Satelit") strikesPerShowing.push_back(0);
        if (ev != "Satelit.Destroyed") continue;
        ASSERT_FALSE(strikesPerShowing.empty()) << "a satellite struck before the shield was picked";
        ++strikesPerShowing.back();
        strikeFrames.push_back(line["f"]);
    }
    ASSERT_FALSE(strikesPerShowing.empty()) << "the shield was never picked";
    EXPECT_GT(strikesPerShowing[0], 0) << "no satellite struck";
    for (int n : strikesPerShowing) EXPECT_LE(n, 5);
    // Every blow kills: an enemy dies of magic in the frame of each strike.
    int magicDeaths = 0;
    for (const auto& line : trace)
        if (line["ev"] == "EnemyHealth.Dead" && line["args"][0] == "Magic")
            magicDeaths += std::count(strikeFrames.begin(), strikeFrames.end(), line["f"].get<int>()) > 0;
    EXPECT_GT(magicDeaths, 0);
}

}  // namespace
