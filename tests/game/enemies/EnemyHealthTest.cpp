/*
 * Tests the rules by which an enemy loses health, reports it and dies, and the half-second window
 * in which its defender holds off further arrows. A recorder subscribed to the two health events
 * collects the damage type of every call, so a test can compare the health, the events and the
 * defender's state after a hit. The window tests tick the context by hand in steps that are exact
 * in binary, which lets them check its very edge.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/enemies/EnemyDefender.h"
#include "game/enemies/EnemyHealth.h"
#include "tests/game/projectiles/ArrowFixture.h"

namespace {

// Keeps one list per event, so how often it was raised and with which types can be compared at
// once. The order between the two events is not recorded.
struct Received {
    std::vector<DamageType> tookDamage, dead;
    void OnTookDamage(DamageType t) { tookDamage.push_back(t); }
    void OnDead(DamageType t) { dead.push_back(t); }
};

class EnemyHealthTest : public testing_support::ArrowFixture {
protected:
    Received received;

    EnemyHealth& MakeEnemy(float maxHealth) {
        // Loads a new arena on every call, so the rows of a table do not share an enemy. The
        // recorder is subscribed after loading and sees nothing raised before that.
        LoadArena(testing_support::Target("Enemy", {0, 0, 5}, maxHealth));
        auto& health = Component<EnemyHealth>("Enemy");
        health.TookDamage.Subscribe(&received, &Received::OnTookDamage);
        health.Dead.Subscribe(&received, &Received::OnDead);
        return health;
    }
};

TEST_F(EnemyHealthTest, StartsFull) {
    auto& health = MakeEnemy(3);
    EXPECT_EQ(health.CurrentHealth(), 3.f);
    EXPECT_EQ(health.MaxHealth(), 3.f);
}

struct HitCase {
    const char* name;
    float maxHealth;
    int damage;
    DamageType type;
    float after;
    // This and the next field are the number of times the event is expected, with the row's damage
    // type.
    int tookDamage;
    int dead;
    bool defending;
};

TEST_F(EnemyHealthTest, OneHitFollowsTheRules) {
    // In the overkill row 2 - 5 would be -3 and the health stops at 0. A killing hit raises both
    // events, the wound as well as the death. Magic never opens the window, even when it kills.
    const HitCase cases[] = {
        {"a wound", 3, 1, DamageType::Arrow, 2, 1, 0, true},
        {"damage 0 still reports and opens the window", 3, 0, DamageType::Arrow, 3, 1, 0, true},
        {"overkill clamps to 0 and kills", 2, 5, DamageType::Arrow, 0, 1, 1, true},
        {"magic wounds without a window", 3, 1, DamageType::Magic, 2, 1, 0, false},
        {"magic kills", 1, 1, DamageType::Magic, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorder in place; its address stays the same, which the subscriptions rely
        // on.
        received = {};
        auto& health = MakeEnemy(c.maxHealth);
        health.TakeDamage(c.damage, c.type);
        EXPECT_EQ(health.CurrentHealth(), c.after);
        // Builds a list of as many copies of the type as events are expected, so a count of 0
        // compares with an empty list.
        EXPECT_EQ(received.tookDamage, std::vector<DamageType>(static_cast<size_t>(c.tookDamage), c.type));
        EXPECT_EQ(received.dead, std::vector<DamageType>(static_cast<size_t>(c.dead), c.type));
        EXPECT_EQ(health.GetComponent<EnemyDefender>()->IsDefend(), c.defending);
    }
}

TEST_F(EnemyHealthTest, NegativeDamageThrowsAndChangesNothing) {
    auto& health = MakeEnemy(3);
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
    try {
        health.TakeDamage(-1, DamageType::Magic);
        FAIL() << "no error for a negative damage";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Dont heal me dude");
    }
    EXPECT_EQ(health.CurrentHealth(), 3.f);
    EXPECT_TRUE(received.tookDamage.empty());
    EXPECT_FALSE(health.GetComponent<EnemyDefender>()->IsDefend());
}

TEST_F(EnemyHealthTest, ADeadEnemyTakesNothingMore) {
    auto& health = MakeEnemy(1);
    health.TakeDamage(1, DamageType::Arrow);
    // Lets the defender's window run out, so the next arrow is refused because the enemy is dead
    // and not because of the window.
    Run(1.f);
    health.TakeDamage(1, DamageType::Arrow);
    health.TakeDamage(1, DamageType::Magic);
    EXPECT_EQ(health.CurrentHealth(), 0.f);
    EXPECT_EQ(received.tookDamage.size(), 1u);
    EXPECT_EQ(received.dead.size(), 1u);
}

// Frames of 0.125 s add up exactly, so the window's edge is sharp.
struct WindowCase {
    const char* name;
    // Frames of 0.125 s between the two hits. Four of them make exactly 0.5 s, and at that moment
    // the window is already over.
    int framesBetween;
    DamageType second;
    float after;
};

TEST_F(EnemyHealthTest, TheDefenderWindowHoldsArrowsOffForHalfASecond) {
    const WindowCase cases[] = {
        {"an arrow 0.125 s later is ignored", 1, DamageType::Arrow, 4},
        {"an arrow 0.375 s later is ignored", 3, DamageType::Arrow, 4},
        {"an arrow once 0.5 s have passed lands", 4, DamageType::Arrow, 3},
        {"magic inside the window lands", 1, DamageType::Magic, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        received = {};
        auto& health = MakeEnemy(5);
        health.TakeDamage(1, DamageType::Arrow);
        for (int i = 0; i < c.framesBetween; ++i) context.Tick(0.125f);
        health.TakeDamage(1, c.second);
        EXPECT_EQ(health.CurrentHealth(), c.after);
        // A final health of 4 means that the second hit was ignored, and an ignored hit must not
        // raise the event either.
        EXPECT_EQ(received.tookDamage.size(), c.after == 4 ? 1u : 2u);
    }
}

TEST_F(EnemyHealthTest, MagicInsideTheWindowDoesNotLengthenIt) {
    auto& health = MakeEnemy(5);
    health.TakeDamage(1, DamageType::Arrow);
    context.Tick(0.25f);
    health.TakeDamage(1, DamageType::Magic);
    context.Tick(0.25f);
    // This arrow comes 0.5 s after the first, so all three hits count and 5 goes down to 2. Had
    // the magic hit restarted the window, it would last until 0.75 s and the health would stay at
    // 3.
    health.TakeDamage(1, DamageType::Arrow);
    EXPECT_EQ(health.CurrentHealth(), 2.f);
}

TEST_F(EnemyHealthTest, ThePauseFreezesTheWindow) {
    auto& health = MakeEnemy(5);
    health.TakeDamage(1, DamageType::Arrow);
    context.time().SetTimeScale(0.f);
    // Ten frames are 1.25 s of real time but no game time at scale 0, so the window is still open
    // and the arrow below is ignored.
    for (int i = 0; i < 10; ++i) context.Tick(0.125f);
    health.TakeDamage(1, DamageType::Arrow);
    EXPECT_EQ(health.CurrentHealth(), 4.f);
    context.time().SetTimeScale(1.f);
    // Half a second of game time passes now, which ends the window, and the next arrow lands.
    for (int i = 0; i < 4; ++i) context.Tick(0.125f);
    health.TakeDamage(1, DamageType::Arrow);
    EXPECT_EQ(health.CurrentHealth(), 3.f);
}

}  // namespace
