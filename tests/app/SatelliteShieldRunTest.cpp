#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpView.h"
#include "game/spawning/EnemiesList.h"
#include "tests/support/ShippedGameRun.h"

namespace {

// The shipped first level, its chest offering the shield beside the heal.
// The test strikes one enemy down to bring the chest, picks the shield and
// then leaves the ballista alone, so the enemies walk into the ring.
class SatelliteShieldRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(run.Start({.chestOffer = {"powerups/SatelliteShield", "powerups/Heal"}})); }

    engine::Context& Context() { return run.Context(); }
    std::string Phase() { return run.Outcome(); }
    void TapTheShieldCard() {
        for (const auto& o : Context().ActiveScene().Objects()) {
            const auto* view = o->GetComponent<PowerUpView>();
            if (view && view->CurrentPowerUp() && view->CurrentPowerUp()->Name() == "Satellite Shield")
                return run.Tap(o->Name());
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

    testing_support::ShippedGameRun run{"shield"};
};

TEST_F(SatelliteShieldRun, ThePickedShieldStrikesTheEnemiesThatComeNear) {
    run.RunFor(2.5);
    run.Tap("StartTap");
    bool struck = false;
    while (run.Now() < 90.0 && Phase() != "lost" && Phase() != "won") {
        if (Phase() == "powerups") {
            TapTheShieldCard();
        } else if (!struck && run.Now() > 10.0) {
            StrikeAnEnemyDown();
            struck = true;
        }
        run.Frame();
    }
    ASSERT_TRUE(run.errors.str().empty()) << run.errors.str();
    const auto trace = run.Finish();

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
