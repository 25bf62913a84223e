#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/flow/Game.h"
#include "game/player/PlayerHealth.h"
#include "game/spawning/EnemiesList.h"
#include "tests/support/ShippedGameRun.h"

namespace {

struct PickCase {
    const char* name;
    bool win;
    // The card is picked just after the level is decided, or just before.
    bool pickAfterTheEnd;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

// The shipped first level, its chests offering the double ballista and the
// ice arrows. A chest opens; half a second later, while its cards are live
// and before the pause, the level is won or lost and a card is picked.
class DecidedLevelPickRun : public ::testing::TestWithParam<PickCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(run.Start({.chestOffer = {"powerups/DoubleWeapon", "powerups/IceArrows"}}));
    }

    engine::Context& Context() { return run.Context(); }
    Game::Phase Phase() { return Context().FindFirstActive<Game>()->CurrentPhase(); }
    void StrikeAnEnemyDown() {
        if (auto* list = Context().FindFirstActive<EnemiesList>(); list && !list->GetEnemies().empty())
            list->GetEnemies().front()->GetComponent<EnemyHealth>()->TakeDamage(1000, DamageType::Magic);
    }
    void Decide() {
        if (GetParam().win) Context().FindFirstActive<EnemiesList>()->NoMoreEnemies.Raise();
        else Context().FindFirstActive<PlayerHealth>()->TakeDamage(1000);
    }
    // The events of the run from the frame the level was decided on.
    std::vector<std::string> EventsFrom(long frame) {
        std::vector<std::string> events;
        for (const auto& line : run.Finish())
            if (line["f"].get<long>() >= frame) events.push_back(line["ev"]);
        return events;
    }
    static bool Has(const std::vector<std::string>& events, const std::string& ev) {
        return std::find(events.begin(), events.end(), ev) != events.end();
    }

    testing_support::ShippedGameRun run{std::string("decided-") + GetParam().name};
};

// Once the level is decided, a pick closes the choice and grants nothing:
// no double ballista over the sunk one, no ice arrows; time runs and the
// end screen comes. A pick just before the end still grants its power-up.
TEST_P(DecidedLevelPickRun, APickAfterTheEndGrantsNothingAndTheEndScreenComes) {
    run.RunFor(2.5);
    run.Tap("StartTap");
    run.RunFor(6.0);  // past the chest's five seconds of play
    ASSERT_EQ(Phase(), Game::Phase::Playing);
    StrikeAnEnemyDown();
    while (Phase() != Game::Phase::PowerUpChoice && Context().time().UnscaledTime() < 15.0) run.Frame();
    ASSERT_EQ(Phase(), Game::Phase::PowerUpChoice) << "the chest opened";
    run.RunFor(0.5);  // the cards are live, the pause is still to come
    const long decidedAt = static_cast<long>(Context().time().FrameCount());
    if (GetParam().pickAfterTheEnd) Decide();
    run.Tap("PowerUpCardLeft");
    run.Frame();
    if (!GetParam().pickAfterTheEnd) Decide();
    run.RunFor(3.0);
    EXPECT_EQ(Context().time().TimeScale(), 1.f);
    EXPECT_EQ(Phase(), GetParam().win ? Game::Phase::Won : Game::Phase::Lost);
    const auto events = EventsFrom(decidedAt);
    EXPECT_TRUE(Has(events, "Bus.PowerUpSelected")) << "the pick closes the choice";
    EXPECT_TRUE(Has(events, GetParam().win ? "UIScreenSwitcher.WinScreen" : "UIScreenSwitcher.LoseScreen"));
    const bool granted = Has(events, "Bus.DoubleWeapon") || Has(events, "Bus.IceArrows");
    EXPECT_EQ(granted, !GetParam().pickAfterTheEnd);
    if (GetParam().pickAfterTheEnd) {
        EXPECT_FALSE(Has(events, "WeaponSwitcher.SwitchOnDouble")) << "the weapon is left as it is";
        EXPECT_FALSE(Has(events, "ProjectilesBuffer.ActivateIceBuff"));
    }
    EXPECT_EQ(run.errors.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Ends, DecidedLevelPickRun,
                         ::testing::Values(PickCase{"WonThenPicked", true, true}, PickCase{"LostThenPicked", false, true},
                                           PickCase{"PickedThenWon", true, false}, PickCase{"PickedThenLost", false, false}),
                         [](const ::testing::TestParamInfo<PickCase>& p) { return std::string(p.param.name); });

}  // namespace
