/*
 * Checks that the fire and ice objects on an enemy are active exactly while the matching debuff
 * is. A single enemy goes through the steps in order, so each step starts from the state the
 * previous one left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/enemies/EnemyPartsFixture.h"

namespace {

class EnemyDebuffViewTest : public testing_support::EnemyPartsFixture {};

struct LookStep {
    const char* name;
    std::function<void(EnemyDebuff&)> act;
    float seconds;
    bool fire;
    bool ice;
};

TEST_F(EnemyDebuffViewTest, TheLooksFollowTheDebuffs) {
    const LookStep steps[] = {
        {"untouched", [](EnemyDebuff&) {}, 0.1f, false, false},
        {"in fire", [](EnemyDebuff& d) { d.StartBurn(); }, 0.1f, true, false},
        {"in fire and ice", [](EnemyDebuff& d) { d.StartFrozen(); }, 0.1f, true, true},
        {"a second ice zone", [](EnemyDebuff& d) { d.StartFrozen(); }, 0.1f, true, true},
        {"out of either ice zone", [](EnemyDebuff& d) { d.StopFrozen(); }, 0.1f, true, false},
        {"out of the fire", [](EnemyDebuff& d) { d.StopBurn(); }, 0.1f, false, false},
        {"burnt to death", [](EnemyDebuff& d) { d.StartBurn(); }, 3.1f, false, false},
    };
    // The first fire lasts about 0.4 s over four steps, short of the second a burn needs, so the
    // health is still 3 when the last step begins. That step then runs 3.1 s, enough for three
    // burns, and death must put the fire out.
    LoadEnemy(3);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(Debuff());
        Run(step.seconds);
        EXPECT_EQ(Find("Fire")->ActiveSelf(), step.fire);
        EXPECT_EQ(Find("Ice")->ActiveSelf(), step.ice);
    }
    EXPECT_EQ(Health().CurrentHealth(), 0.f);
}

}  // namespace
