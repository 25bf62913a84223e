/*
 * Plays a whole level frame by frame through GameSession and then judges it by its trace file. The
 * fixture prepares a private copy of the game data with a changed chest offer and starts the
 * session. The test drives it with taps and one direct blow, reading the phase from the session's
 * summary. Finish then ends the session and hands back the trace, in which satellite strikes are
 * matched with enemy deaths by frame number.
 */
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
#include "tests/support/ChestOffer.h"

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
        // Works on a copy because SetChestOffer changes the level data, and the shipped files must
        // stay as they are. The change has to be made before the session is created on that
        // folder.
        std::filesystem::copy(VOLLEY_SHIPPED_DATA_DIR, dir / "data", std::filesystem::copy_options::recursive);
        ASSERT_TRUE(testing_support::SetChestOffer(dir / "data", {"powerups/SatelliteShield", "powerups/Heal"}))
            << "no power-up creator in the level";

        Options options;
        options.dataDir = (dir / "data").string();
        options.saveDir = (dir / "save").string();
        options.trace = (dir / "trace.jsonl").string();
        session = std::make_unique<GameSession>(options, errors);
        session->Start();
    }
    // The session goes before the folder that holds its save and trace. After Finish the pointer
    // is already null and the reset does nothing.
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dir);
    }

    engine::Context& Context() { return session->context(); }
    // Parses the summary afresh on each call, so the answer is current for the frame just played.
    std::string Phase() { return nlohmann::json::parse(session->Summary())["outcome"]; }
    // Unscaled time, so that the test's time limits do not depend on the game's time scale.
    double Now() { return Context().time().UnscaledTime(); }

    // A failed ASSERT records the failure and leaves only this helper; the test itself goes on.
    void Tap(const std::string& name) {
        float x = 0.f, y = 0.f;
        ASSERT_TRUE(session->CentreOf(name, x, y)) << name;
        session->Tap(x, y);
    }
    // Finds the card by the power-up it shows, not by its place in the offer, and taps the object
    // that carries the view. If no view shows the shield yet, nothing is tapped and the caller
    // tries again in the next frame.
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
                    // Enemies already dead but still listed are passed over, and the return ends
                    // the search after one blow. That death is also by Magic, so the test cannot
                    // take every magic death for the shield's work.
                    auto* health = enemy->GetComponent<EnemyHealth>();
                    if (health->CurrentHealth() > 0.f) return health->TakeDamage(1000, DamageType::Magic);
                }
    }

    // Ends and destroys the session before reading its trace, so no helper that uses the session
    // may be called afterwards.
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
    // Stops at a loss, a win or 90 s, whichever comes first. While the choice of power-ups is
    // open, the card is tapped in each frame until the phase changes.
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
    // `Bus.Satelit` opens a new count and each `Satelit.Destroyed` adds to the latest one: a
    // showing with two strikes followed by one with a single strike gives {2, 1}.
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
    // A magic death counts once if its frame is among the strike frames, however many strikes fell
    // in it. With strikes in frames 900, 900 and 950, a death in 900 adds 1 and a death in 700
    // adds nothing.
    for (const auto& line : trace)
        if (line["ev"] == "EnemyHealth.Dead" && line["args"][0] == "Magic")
            magicDeaths += std::count(strikeFrames.begin(), strikeFrames.end(), line["f"].get<int>()) > 0;
    EXPECT_GT(magicDeaths, 0);
}

}  // namespace
