/*
 * Plays a level with a single and a double weapon body and checks which one is on, fires and
 * reloads as double-weapon picks come and go. The tests drive it with pick-up events, taps,
 * stretches of running time and a defeat, then look at the active bodies, the arrows each spawner
 * holds and the switch lines in the trace. Arrows are followed by address: a set of the same
 * pointers means nothing was reloaded, and new pointers mean a fresh volley.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <set>
#include <string>
#include <vector>

#include "game/projectiles/Projectile.h"
#include "tests/game/weapon/BuffFixture.h"

namespace {

class WeaponSwitcherTest : public testing_support::BuffFixture {
protected:
    void Load() {
        LoadLevel();
        StartGame();
    }
    // Runs to a game time measured from now.
    void RunTo(double& clock, double at) {
        // Runs only the difference: from a clock of 1, a target of 4 runs 3 s. Targets must not go
        // backwards, and time spent paused must stay out of the clock.
        Run(static_cast<float>(at - clock));
        clock = at;
    }
    std::set<const Projectile*> Arrows(const std::string& body) {
        std::set<const Projectile*> arrows;
        for (const auto& p : Component<ProjectilesSpawner>(body).GetProjectiles())
            if (p) arrows.insert(p.Get());
        return arrows;
    }
    std::string ActiveBodies() {
        // Both flags go into one string, so a match with "single" also proves the double body is
        // off; both on would read "singledouble".
        return std::string(Active("SingleBody") ? "single" : "") + (Active("DoubleBody") ? "double" : "");
    }
};

TEST_F(WeaponSwitcherTest, TheLevelStartsOnTheSingleBody) {
    LoadLevel();
    Run(0.1f);
    EXPECT_EQ(ActiveBodies(), "single");
    EXPECT_FALSE(TheSwitcher().DoubleBalistaIsActive());
    EXPECT_FALSE(TheSwitcher().SwitchingWeapon());
    EXPECT_EQ(TraceCount("WeaponSwitcher.SwitchOnSingle"), 1);
    EXPECT_EQ(TraceCount("WeaponSwitcher.SwitchOnDouble"), 0);
}

// Each case picks the double weapon at the given times (seconds after the
// start of play); it lasts 5 s from the latest pick, and a pause stands still.
TEST_F(WeaponSwitcherTest, TheDoubleBodyLastsFiveSecondsFromTheLatestPick) {
    struct Case {
        const char* name;
        std::vector<double> picks;
        double pause;  // seconds of pause right after the last pick
    };
    const Case cases[] = {
        {"one pick", {1}, 0},
        {"a second pick restarts the time", {1, 4}, 0},
        {"a pick just before the end", {1, 5.9}, 0},
        {"a pause does not count", {1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are per case, so lines left by the case before must go.
        trace.str("");
        Load();
        double clock = 0;
        for (double at : c.picks) {
            RunTo(clock, at);
            PickDoubleWeapon();
            EXPECT_EQ(ActiveBodies(), "double");
            EXPECT_TRUE(TheSwitcher().DoubleBalistaIsActive());
        }
        if (c.pause > 0) {
            // The clock is left alone here because game time stands still: with a pick at 1 and a
            // pause of 3 s, the checks still fall at 5.9 and 6.1 on it.
            context.time().SetTimeScale(0.f);
            Run(static_cast<float>(c.pause));
            context.time().SetTimeScale(1.f);
        }
        const double last = c.picks.back();
        // Picks at 1 and 4 are checked at 8.9 and 9.1, well after 6, when the first pick alone
        // would have run out.
        RunTo(clock, last + 4.9);
        EXPECT_EQ(ActiveBodies(), "double");
        RunTo(clock, last + 5.1);
        EXPECT_EQ(ActiveBodies(), "single");
        // Each pick adds a line, even one made while the double body is already on: picks at 1 and
        // 4 give 2.
        EXPECT_EQ(TraceCount("WeaponSwitcher.SwitchOnDouble"), static_cast<int>(c.picks.size()));
        // One at the first frame, one at the end of the buff.
        EXPECT_EQ(TraceCount("WeaponSwitcher.SwitchOnSingle"), 2);
    }
}

TEST_F(WeaponSwitcherTest, OnlyTheActiveBodyFires) {
    Load();
    PickDoubleWeapon();
    const auto singleArrows = Arrows("SingleBody"), doubleArrows = Arrows("DoubleBody");
    // Empty sets would pass the loops below without a single check.
    ASSERT_FALSE(singleArrows.empty()) << "the single body loaded no arrows";
    ASSERT_FALSE(doubleArrows.empty()) << "the double body loaded no arrows";
    Tap();
    for (const auto* arrow : doubleArrows) EXPECT_FALSE(arrow->InWeapon());
    for (const auto* arrow : singleArrows) EXPECT_TRUE(arrow->InWeapon()) << "the hidden body fired";
}

// A volley fired on the single body whose reload delay ends after the switch.
TEST_F(WeaponSwitcherTest, TheDoubleBodyReloadsAtTheSwitchAndAtTheDelaysEnd) {
    SavedProgress::ArrowsAmount(2);
    Load();
    const auto before = Arrows("DoubleBody");
    Tap();
    const auto launched = Arrows("SingleBody");
    ASSERT_EQ(launched.size(), 2u);
    Run(0.2f);
    std::vector<float> flown;
    // Distance from the origin 0.2 s after the tap. The set does not change, so the later loop
    // visits the arrows in the same order and `flown[i]` belongs to the same arrow.
    for (const auto* arrow : launched) flown.push_back(glm::length(arrow->transform().Position()));

    PickDoubleWeapon();
    const auto atSwitch = Arrows("DoubleBody");
    EXPECT_EQ(atSwitch.size(), 2u);
    for (const auto* arrow : before) EXPECT_EQ(atSwitch.count(arrow), 0u) << "not reloaded at the switch";
    Run(0.1f);
    EXPECT_EQ(Arrows("SingleBody"), launched) << "the hidden body reloaded";
    size_t i = 0;
    for (const auto* arrow : launched) {
        EXPECT_FALSE(arrow->InWeapon());
        EXPECT_GT(glm::length(arrow->transform().Position()), flown[i++]) << "a launched arrow stopped with its body";
    }
    // This reaches 0.5 s after the tap and 0.3 s after the pick; the reload delay must have ended
    // by here.
    Run(0.2f);
    const auto atDelayEnd = Arrows("DoubleBody");
    EXPECT_EQ(atDelayEnd.size(), 2u);
    for (const auto* arrow : atSwitch) EXPECT_EQ(atDelayEnd.count(arrow), 0u) << "not reloaded at the delay's end";
}

TEST_F(WeaponSwitcherTest, TheBuffedKindIsOnWhicheverBodyIsActive) {
    struct Case {
        const char* name;
        bool buffFirst;
        CustomEventType buff;
        const char* arrow;
    };
    const Case cases[] = {{"ice, then the double weapon", true, CustomEventType::IceArrows, "IceArrow"},
                          {"the double weapon, then fire", false, CustomEventType::FireArrows, "FireArrow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        if (c.buffFirst) EventManager::TriggerEvent(c.buff);
        PickDoubleWeapon();
        if (!c.buffFirst) EventManager::TriggerEvent(c.buff);
        EXPECT_EQ(LoadedKind("DoubleBody"), c.arrow);
        Tap();
        Run(0.5f);
        EXPECT_EQ(LoadedKind("DoubleBody"), c.arrow);
        // With the 0.5 s above this makes 5.5 s since the pick, past the 5 s the double body
        // lasts.
        Run(5.f);
        ASSERT_EQ(ActiveBodies(), "single");
        EXPECT_EQ(LoadedKind("SingleBody"), c.arrow) << "the buff ended with the double body";
        EXPECT_EQ(Buffer().BuffedArrowsAmount(), 4);
    }
}

TEST_F(WeaponSwitcherTest, DefeatBringsTheSingleBodyBackForGood) {
    Load();
    PickDoubleWeapon();
    Run(1.f);
    Die();
    EXPECT_EQ(ActiveBodies(), "single");
    EXPECT_FALSE(TheSwitcher().Enabled());
    EXPECT_FALSE(TheSwitcher().SwitchingWeapon());
    // This reaches 6 s after the first pick, past its 5 s, so a buff still counting would add a
    // third SwitchOnSingle line.
    Run(5.f);
    PickDoubleWeapon();
    Run(0.1f);
    EXPECT_EQ(ActiveBodies(), "single");
    EXPECT_EQ(TraceCount("WeaponSwitcher.SwitchOnDouble"), 1);
    // The first frame's and the defeat's: the stopped buff never ends.
    EXPECT_EQ(TraceCount("WeaponSwitcher.SwitchOnSingle"), 2);
}

}  // namespace
