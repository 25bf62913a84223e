/*
 * Tests burning and freezing on an enemy through the calls that a fire or ice zone makes on
 * entering and leaving. Burns are observed by ticking the context and watching the burn count,
 * while freezing is read from the speeds of the agent and the animator. The last two tests cover a
 * zone switched off after its enemy was destroyed and while that destruction is still pending.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/EnemyPartsFixture.h"

namespace {

class EnemyDebuffTest : public testing_support::EnemyPartsFixture {
protected:
    // Frames of 0.25 s add up exactly, so a burn lands on the second.
    static constexpr float Step = 0.25f;

    // Game times at which a burn landed during the next `seconds`.
    std::vector<double> BurnTimes(float seconds) {
        // The count is compared around every tick, so a recorded time is that of the frame in
        // which the burn landed. Two burns within one frame would be recorded once. Three seconds
        // make 3 / 0.25 = 12 ticks.
        std::vector<double> times;
        for (int i = 0; i < static_cast<int>(seconds / Step); ++i) {
            const int before = Burns();
            context.Tick(Step);
            if (Burns() > before) times.push_back(context.time().GameTime());
        }
        return times;
    }
};

TEST_F(EnemyDebuffTest, AnEnemyInFireBurnsOncePerSecondUntilItDies) {
    LoadEnemy(3);
    const double start = context.time().GameTime();
    Debuff().StartBurn();
    // Three burns kill an enemy with 3 health. The other three seconds show that a dead enemy
    // burns no further.
    const std::vector<double> times = BurnTimes(6);
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_DOUBLE_EQ(times[i] - start, static_cast<double>(i + 1));
    EXPECT_EQ(Health().CurrentHealth(), 0.f);
    EXPECT_FALSE(Component<BurningDebuff>("Enemy").Enabled());
}

TEST_F(EnemyDebuffTest, LeavingTheFireRestartsTheTimer) {
    LoadEnemy(3);
    Debuff().StartBurn();
    Run(0.9f);
    Debuff().StopBurn();
    Debuff().StartBurn();
    // The two stays add up to 1.85 s, so a timer that kept running would have burnt by now.
    // Counted from the second entry it is 0.95 s, and the next 0.1 s takes it past the full
    // second.
    Run(0.95f);
    EXPECT_EQ(Burns(), 0);
    Run(0.1f);
    EXPECT_EQ(Burns(), 1);
}

TEST_F(EnemyDebuffTest, TwoFireZonesBurnOncePerSecondAndLeavingEitherStops) {
    LoadEnemy(10);
    const double start = context.time().GameTime();
    Debuff().StartBurn();
    EXPECT_TRUE(BurnTimes(0.5f).empty());
    Debuff().StartBurn();
    // The second zone is entered at 0.5 s. The first burn still lands at 1 s, so entering again
    // neither restarts the timer nor adds a second one.
    EXPECT_EQ(BurnTimes(3), (std::vector<double>{start + 1, start + 2, start + 3}));
    // One stop ends the burning although two zones started it; entries are not counted.
    Debuff().StopBurn();
    EXPECT_EQ(BurnTimes(3).size(), 0u);
    EXPECT_EQ(Health().CurrentHealth(), 7.f);
}

TEST_F(EnemyDebuffTest, EachIceZoneSlowsFurtherAndLeavingEitherRestoresAtOnce) {
    LoadEnemy(3);
    Debuff().StartFrozen();
    EXPECT_FLOAT_EQ(Agent().Speed(), 4.f / 1.25f);
    EXPECT_FLOAT_EQ(Animator().Speed(), 1.f / 1.25f);
    // The slowdown multiplies: 1.25 * 1.25 = 1.5625, which takes the speed from 4 to 3.2 and then
    // to 2.56.
    Debuff().StartFrozen();
    EXPECT_FLOAT_EQ(Agent().Speed(), 4.f / 1.5625f);
    EXPECT_FLOAT_EQ(Animator().Speed(), 1.f / 1.5625f);
    Debuff().StopFrozen();
    EXPECT_EQ(Agent().Speed(), 4.f);
    EXPECT_EQ(Animator().Speed(), 1.f);
    // The speed is already back to normal. Undoing one slowdown factor per stop would leave 3.2
    // after the first stop, so both stops expect exactly 4.
    Debuff().StopFrozen();
    EXPECT_EQ(Agent().Speed(), 4.f);
    EXPECT_EQ(Animator().Speed(), 1.f);
}

// A zone keeps the enemies inside it as references, as every component does.
struct Zone {
    std::vector<engine::Ref<EnemyDebuff>> inside;
    // Counts the enemies whose reference still resolved, which tells an enemy skipped by the zone
    // from one that was reached but ignored the call.
    int reached = 0;
    void SwitchOff() {
        for (const auto& enemy : inside) {
            if (auto* debuff = enemy.Get()) {
                ++reached;
                debuff->StopBurn();
                debuff->StopFrozen();
            }
        }
    }
};

TEST_F(EnemyDebuffTest, AZoneSkipsAnEnemyDestroyedInsideIt) {
    LoadEnemy(3);
    Zone zone{{&Debuff()}};
    Debuff().StartBurn();
    Debuff().StartFrozen();
    context.Destroy(Enemy());
    // Completes the destruction, so the zone's reference is empty by the time it is switched off.
    context.Tick(Step);
    zone.SwitchOff();
    EXPECT_EQ(zone.reached, 0);
    EXPECT_EQ(Find("Enemy"), nullptr);
}

// Destruction waits for the end of the frame; a zone switched off before
// then must not restore or extinguish a body on its way out.
TEST_F(EnemyDebuffTest, AnEnemyWhoseDestructionIsPendingIgnoresTheZones) {
    LoadEnemy(3);
    Zone zone{{&Debuff()}};
    Debuff().StartBurn();
    Debuff().StartFrozen();
    context.Destroy(Enemy());
    zone.SwitchOff();
    // The object exists until the end of the frame, so the zone does reach it. The debuffs
    // themselves have to ignore the stop calls, which is why the enemy is still burning, frozen
    // and slowed below.
    EXPECT_EQ(zone.reached, 1);
    EXPECT_TRUE(Component<BurningDebuff>("Enemy").IsBurning());
    EXPECT_TRUE(Component<FrozenDebuff>("Enemy").IsFrozen());
    EXPECT_FLOAT_EQ(Agent().Speed(), 4.f / 1.25f);
    context.Tick(Step);
    EXPECT_EQ(Find("Enemy"), nullptr);
}

}  // namespace
