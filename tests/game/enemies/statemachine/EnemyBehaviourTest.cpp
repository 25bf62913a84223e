/*
 * Runs enemies against a living player and checks what they do: walk up, stop at their distance,
 * strike, and celebrate once the player is dead. Each level starts with a player of 10 health at
 * the origin, so an enemy's position is also its offset from the player. The tests let game time
 * pass and then read the state by name, together with the agent, the animator and the player's
 * health. Distances and times are chosen so that a state is reached well before it is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/enemies/statemachine/AttackState.h"
#include "game/enemies/statemachine/CelebrationState.h"
#include "game/enemies/statemachine/EnemyStateMachine.h"
#include "game/enemies/statemachine/MoveState.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using StateMachine::Enemy::EnemyStateMachine;
using StateMachine::Enemy::States::AttackState;
using StateMachine::Enemy::States::MoveState;

struct Strikes {
    int count = 0;
    void OnTookDamage() { ++count; }
};

class EnemyBehaviourTest : public testing_support::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        LoadLevel(10.f);
    }

    // Gives "none" both before the machine has started and after the enemy has died, since there
    // is no current state in either case.
    static std::string StateOf(Enemy& e) {
        auto* s = Of<EnemyStateMachine>(e).CurrentState();
        if (!s) return "none";
        if (dynamic_cast<MoveState*>(s)) return "Move";
        if (dynamic_cast<AttackState*>(s)) return "Attack";
        if (dynamic_cast<CelebrationState*>(s)) return "Celebration";
        return "other";
    }
};

struct DistanceCase {
    const char* name;
    float distance;
    bool attacks;
};

// Stopping distance 1.5; the agent is held where it stands (speed 0).
TEST_F(EnemyBehaviourTest, AttacksOnlyWithinOneTenthOfItsStoppingDistance) {
    // The limits lie 0.1 to each side of 1.5. The values 1.61 and 1.39 miss by 0.11 and stay in
    // Move, while 1.59 and 1.41 are off by 0.09 and attack. Standing too near therefore prevents
    // an attack just as standing too far does.
    const DistanceCase cases[] = {
        {"held farther than s + 0.1", 1.61f, false},
        {"pushed nearer than s - 0.1", 1.39f, false},
        {"just inside, beyond s", 1.59f, true},
        {"just inside, before s", 1.41f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With speed 0 the enemy cannot walk into range, so the spawn distance alone decides.
        Enemy& e = Spawn({.speed = 0.f}, {0, 0, c.distance});
        Frames(10);
        EXPECT_EQ(StateOf(e), c.attacks ? "Attack" : "Move");
        context.Destroy(e.gameObject());
        Frames(1);
    }
}

TEST_F(EnemyBehaviourTest, WalksToThePlayerStopsAtItsDistanceFacesItAndStrikes) {
    Enemy& e = Spawn({.speed = 4.f}, {3, 0, 8});
    Frames(1);
    EXPECT_EQ(StateOf(e), "Move");
    // The start is about 8.5 from the player, which leaves some 7 to walk. At speed 4 that takes
    // under two seconds, and the rest is time to stop and turn.
    Run(3.f);
    ASSERT_EQ(StateOf(e), "Attack");
    EXPECT_NEAR(glm::length(e.transform().Position()), 1.5f, 0.1f);
    EXPECT_TRUE(Of<engine::NavigationAgent>(e).IsStopped());
    const glm::vec3 toPlayer = glm::normalize(-e.transform().Position());
    // A dot product above 0.999 allows the enemy to face less than three degrees off the player.
    EXPECT_GT(glm::dot(e.transform().Forward(), toPlayer), 0.999f);
    EXPECT_FALSE(Of<engine::Animator>(e).GetBool("move"));
    EXPECT_TRUE(Of<engine::Animator>(e).GetBool("attack"));
}

TEST_F(EnemyBehaviourTest, StrikesLandThroughTheAttackClipsEvent) {
    Strikes strikes;
    ThePlayerHealth().TookDamage.Subscribe(&strikes, &Strikes::OnTookDamage);
    // Spawned exactly at its stopping distance, so the attack begins without a walk.
    Enemy& e = Spawn({.damage = 3}, {0, 0, 1.5f});
    Run(0.3f);
    ASSERT_EQ(StateOf(e), "Attack");
    EXPECT_EQ(strikes.count, 0) << "no strike before the clip reaches its event";
    Run(0.7f);
    EXPECT_EQ(strikes.count, 1);
    Run(1.f);
    EXPECT_EQ(strikes.count, 2) << "one strike per pass of the clip";
    // Two strikes of 3 take the player from 10 to 4, so each strike deals the enemy's damage once.
    EXPECT_EQ(ThePlayerHealth().CurrentHealth(), 4.f);
}

TEST_F(EnemyBehaviourTest, PlayerDyingWhileTheEnemyWalksStopsItWhereItStandsAndItCelebrates) {
    Enemy& e = Spawn({.speed = 1.f}, {0, 0, 10});
    Run(1.f);
    ASSERT_EQ(StateOf(e), "Move");
    // More than the player's 10 health, so this one call kills. The enemy is still about 9 away
    // and has no attack to finish.
    ThePlayerHealth().TakeDamage(100);
    Frames(1);
    EXPECT_EQ(StateOf(e), "Celebration");
    auto& agent = Of<engine::NavigationAgent>(e);
    EXPECT_TRUE(agent.IsStopped());
    const glm::vec3 stoppedAt = e.transform().Position();
    // The walk is ended by making the enemy's own place its destination. The tolerance of 0.02
    // covers one frame of movement, as speed 1 at 60 frames a second is about 0.017.
    EXPECT_NEAR(glm::distance(agent.Destination(), stoppedAt), 0.f, 0.02f);
    Run(1.f);
    EXPECT_EQ(e.transform().Position(), stoppedAt);
    EXPECT_EQ(Of<engine::Animator>(e).CurrentStateName(), "Celebrate");
}

TEST_F(EnemyBehaviourTest, PlayerDyingWhileTheEnemyStrikesMakesItCelebrate) {
    Enemy& e = Spawn({}, {0, 0, 1.5f});
    Run(0.5f);
    ASSERT_EQ(StateOf(e), "Attack");
    ThePlayerHealth().TakeDamage(100);
    // A few frames are allowed here for the state to change and the animator to follow.
    Run(0.1f);
    EXPECT_EQ(StateOf(e), "Celebration");
    EXPECT_EQ(Of<engine::Animator>(e).CurrentStateName(), "Celebrate");
}

TEST_F(EnemyBehaviourTest, EnemyThatDiesWhileStrikingNeverCelebrates) {
    for (DamageType type : {DamageType::Arrow, DamageType::Magic}) {
        SCOPED_TRACE(EnumName(type));
        // The player is killed in each pass, so the second damage type needs a level with a living
        // one.
        LoadLevel(10.f);
        Strikes strikes;
        ThePlayerHealth().TookDamage.Subscribe(&strikes, &Strikes::OnTookDamage);
        // The player's own effects listen too; only the enemy's listener must go.
        const size_t listenersWithoutEnemy = ThePlayerHealth().Dead.SubscriberCount();
        Enemy& e = Spawn({}, {0, 0, 1.5f});
        Run(0.5f);
        ASSERT_EQ(StateOf(e), "Attack");
        // Makes the later comparison meaningful: while it attacks, the enemy adds exactly one
        // listener to the player's death, and its own death has to take that one away.
        ASSERT_EQ(ThePlayerHealth().Dead.SubscriberCount(), listenersWithoutEnemy + 1);
        Of<EnemyHealth>(e).TakeDamage(5, type);
        EXPECT_EQ(StateOf(e), "none");
        EXPECT_EQ(ThePlayerHealth().Dead.SubscriberCount(), listenersWithoutEnemy) << "its transitions stopped listening";
        ThePlayerHealth().TakeDamage(100);
        // Together with the half second before the kill this makes a full second, in which a
        // living enemy would have landed its first strike.
        Run(0.5f);
        EXPECT_EQ(StateOf(e), "none");
        auto& animator = Of<engine::Animator>(e);
        EXPECT_FALSE(animator.IsTriggerSet("celebrate"));
        EXPECT_NE(animator.CurrentStateName(), "Celebrate");
        EXPECT_EQ(strikes.count, 1) << "only the fatal blow of the test, no strike of the dead enemy";
    }
}

TEST_F(EnemyBehaviourTest, EachEnemyAimsAHairBesideThePlayerFromTheRunsRandomSource) {
    // Both start outside the possible range on the opposite side, so the first offset replaces
    // them.
    float lowest = 1.f, highest = -1.f;
    for (int i = 0; i < 60; ++i) {
        Enemy& e = Spawn({}, {static_cast<float>(i), 0, 20});
        // No frame has run: the offset is already drawn when the enemy is spawned.
        const float offset = Of<MoveState>(e).RandomOffeset();
        EXPECT_GE(offset, -0.01f);
        EXPECT_LE(offset, 0.011f);
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
    }
    // Being within the limits is not enough, as a constant 0 would pass too. With 60 enemies, an
    // evenly spread offset practically always comes near both ends.
    EXPECT_LT(lowest, -0.005f);
    EXPECT_GT(highest, 0.006f);
    // Drawn from the run's random source: the same seed, the same offset.
    context.random().Seed(7);
    const float first = Of<MoveState>(Spawn({}, {0, 0, 30})).RandomOffeset();
    context.random().Seed(7);
    // The spawn point differs from the first one, so the equal offset comes from the seed and not
    // from the place.
    EXPECT_EQ(Of<MoveState>(Spawn({}, {1, 0, 30})).RandomOffeset(), first);
}

}  // namespace
