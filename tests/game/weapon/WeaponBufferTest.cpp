/*
 * Checks that the weapon buffer raises WeaponBuffed once for each DoubleWeapon event, ignores an
 * ice pick between them, goes quiet once disabled, and takes its buff time from the level or uses
 * 5 s.
 */
#include <gtest/gtest.h>

#include <string>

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
    // The trace runs on across both cases: two picks in each give 4, and the picks made while
    // disabled add nothing.
    EXPECT_EQ(TraceCount("WeaponBuffer.WeaponBuffed"), 4);
}

}  // namespace
