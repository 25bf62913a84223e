/*
 * Checks that an enemy's body shows one more fake arrow for each arrow wound it survives. Every
 * row loads a new enemy with a given health and number of fake arrows, hits it for 1 damage at a
 * time and counts the shown arrows after each hit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/EnemyPartsFixture.h"

namespace {

class EnemyDamageViewTest : public testing_support::EnemyPartsFixture {
protected:
    // Every shown arrow is both marked and visible.
    int Shown() {
        int shown = 0;
        for (FakeArrow* arrow : FakeArrows()) {
            EXPECT_EQ(arrow->IsActive(), arrow->gameObject().ActiveSelf());
            if (arrow->IsActive()) ++shown;
        }
        return shown;
    }
};

struct MarkCase {
    const char* name;
    float maxHealth;
    int fakeArrows;
    std::vector<DamageType> hits;
    std::vector<int> shownAfterEach;
};

// Hits are a second apart, past the defender's window.
TEST_F(EnemyDamageViewTest, EachSurvivedArrowWoundShowsOneMoreHiddenArrow) {
    const DamageType A = DamageType::Arrow, M = DamageType::Magic;
    // With 4 health the first three arrows wound and the fourth kills, so the count stops at 3
    // although two fake arrows are still hidden. The expected numbers are running totals, since a
    // shown arrow stays shown.
    const MarkCase cases[] = {
        {"three wounds show three different arrows, the kill none", 4, 5, {A, A, A, A}, {1, 2, 3, 3}},
        {"burns leave no mark", 4, 5, {M, A, M}, {0, 1, 1}},
        {"once every arrow shows, a wound adds none", 10, 3, {A, A, A, A, A}, {1, 2, 3, 3, 3}},
        {"a body without fake arrows", 3, 0, {A}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadEnemy(c.maxHealth, c.fakeArrows);
        ASSERT_EQ(Shown(), 0);
        for (size_t i = 0; i < c.hits.size(); ++i) {
            Health().TakeDamage(1, c.hits[i]);
            EXPECT_EQ(Shown(), c.shownAfterEach[i]) << "after hit " << i + 1;
            Run(1.f);
        }
    }
}

}  // namespace
