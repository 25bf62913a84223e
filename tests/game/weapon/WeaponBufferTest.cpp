/*
 * Checks a weapon buffer loaded from level text in two ways. One test fires pick-up events and
 * counts the buffer's announcements through both a subscriber and the trace. The other loads a
 * table of buff times and expects each to be either kept exactly or refused with an error that
 * gives the file, the place and the value. Each row's text is pasted into the level, so it goes
 * through the loader.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/LoadError.h"
#include "game/weapon/WeaponBuffer.h"
#include "tests/game/weapon/BuffFixture.h"

namespace {

struct Picks {
    int buffed = 0;
    void OnBuffed() { ++buffed; }
};

class WeaponBufferTest : public testing_support::BuffFixture {};

TEST_F(WeaponBufferTest, EachDoubleWeaponPickIsAnnouncedWithTheBuffTime) {
    struct Case {
        const char* fields;
        float buffTime;
    };
    for (const Case& c : {Case{"", 5.f}, Case{R"(, "_buffTime": 7.5)", 7.5f}}) {
        SCOPED_TRACE(c.buffTime);
        LoadLevel(testing_support::ArrowKinds, c.fields);
        auto& buffer = Component<WeaponBuffer>("Weapon");
        Picks picks;
        buffer.WeaponBuffed.Subscribe(&picks, &Picks::OnBuffed);
        EXPECT_EQ(buffer.BuffTime(), c.buffTime);
        EventManager::TriggerEvent(CustomEventType::DoubleWeapon);
        EventManager::TriggerEvent(CustomEventType::IceArrows);
        EventManager::TriggerEvent(CustomEventType::DoubleWeapon);
        EXPECT_EQ(picks.buffed, 2);
        buffer.SetEnabled(false);
        EventManager::TriggerEvent(CustomEventType::DoubleWeapon);
        EXPECT_EQ(picks.buffed, 2) << "a disabled buffer still listens";
    }
    // The trace is not cleared between the two passes, so it holds 2 + 2 announcements; the ice
    // pick and the pick made while disabled add none.
    EXPECT_EQ(TraceCount("WeaponBuffer.WeaponBuffed"), 4);
}

struct BuffTimeCase {
    const char* name;
    // Raw JSON number text, so the loader parses 1e20 or 3600.5 just as written in the table.
    const char* buffTime;
    const char* found;  // as the message shows it; null when it loads
};

void PrintTo(const BuffTimeCase& c, std::ostream* os) { *os << c.name; }

class WeaponBufferBuffTime : public testing_support::BuffFixture, public ::testing::WithParamInterface<BuffTimeCase> {};

// The panel rounds the time left to whole seconds and shows it: a time that
// is not a positive count an int can hold is refused before play.
TEST_P(WeaponBufferBuffTime, IsCheckedAtLoad) {
    const BuffTimeCase& c = GetParam();
    const std::string fields = std::string(R"(, "_buffTime": )") + c.buffTime;
    if (!c.found) {
        LoadLevel(testing_support::ArrowKinds, fields);
        EXPECT_EQ(Component<WeaponBuffer>("Weapon").BuffTime(), std::stof(c.buffTime));
        return;
    }
    try {
        LoadLevel(testing_support::ArrowKinds, fields);
        // FAIL returns from the test, so a value wrongly accepted does not go on to the
        // empty-scene check.
        FAIL() << "loaded";
    } catch (const engine::data::LoadError& e) {
        EXPECT_EQ(e.File(), (dir / "scenes" / "Level.json").string());
        // A JSON pointer counts from 0: this is the eighth object's first component, and moving
        // objects in the level text changes it.
        EXPECT_EQ(e.Path(), "/objects/7/components/0/_buffTime") << e.what();
        EXPECT_NE(std::string(e.what()).find(std::string("expected a number of seconds above 0 and at most 3600, found ") +
                                             c.found),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(context.ActiveScene().Objects().empty());
}

INSTANTIATE_TEST_SUITE_P(WeaponBuffer, WeaponBufferBuffTime,
                         ::testing::Values(BuffTimeCase{"Huge", "1e20", "1e+20"}, BuffTimeCase{"Negative", "-3", "-3"},
                                           BuffTimeCase{"Zero", "0", "0"}, BuffTimeCase{"JustOverAnHour", "3600.5", "3600.5"},
                                           BuffTimeCase{"AnHour", "3600", nullptr},
                                           BuffTimeCase{"ATenthOfASecond", "0.1", nullptr}),
                         [](const ::testing::TestParamInfo<BuffTimeCase>& p) { return std::string(p.param.name); });

}  // namespace
