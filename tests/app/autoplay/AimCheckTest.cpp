/*
 * Checks the decision whether a shot is worth firing, given where the ballista stands and points,
 * its spread in degrees, the distance to a wall and the enemies. The table tries one enemy at a
 * time, and the second test covers none and several.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/autoplay/AimCheck.h"

namespace {

// Infinity lies beyond every target, so the wall never decides these cases.
constexpr float NoWall = std::numeric_limits<float>::infinity();

// With radius 0.5 and no spread, 0.39 to the side fires and 0.45 does not: a shot has to meet more
// than the edge of the body.
struct AimCase {
    const char* name;
    Aim aim;
    AimTarget target;
    bool fires;
};

// The ballista at the origin facing +z; one enemy of radius 0.5.
const AimCase Cases[] = {
    {"straight ahead", {{0, 0, 0}, {0, 0, 1}, 0.f, NoWall}, {{0, 0, 10}, 0.5f}, true},
    {"behind", {{0, 0, 0}, {0, 0, 1}, 0.f, NoWall}, {{0, 0, -10}, 0.5f}, false},
    {"most of the body on the line", {{0, 0, 0}, {0, 0, 1}, 0.f, NoWall}, {{0.39f, 0, 10}, 0.5f}, true},
    {"only grazed", {{0, 0, 0}, {0, 0, 1}, 0.f, NoWall}, {{0.45f, 0, 10}, 0.5f}, false},
    // tan(2 deg) * 10 = 0.35 of spread plus 0.4 of body.
    {"inside the cone's spread", {{0, 0, 0}, {0, 0, 1}, 2.f, NoWall}, {{0.7f, 0, 10}, 0.5f}, true},
    {"outside the cone's spread", {{0, 0, 0}, {0, 0, 1}, 2.f, NoWall}, {{0.8f, 0, 10}, 0.5f}, false},
    {"beyond the wall", {{0, 0, 0}, {0, 0, 1}, 0.f, 8.f}, {{0, 0, 10}, 0.5f}, false},
    {"before the wall", {{0, 0, 0}, {0, 0, 1}, 0.f, 12.f}, {{0, 0, 10}, 0.5f}, true},
    {"height does not matter", {{0, 1.5f, 0}, {0, -0.2f, 1}, 0.f, NoWall}, {{0, 0, 10}, 0.5f}, true},
    {"from where the ballista stands", {{5, 0, 5}, {1, 0, 0}, 0.f, NoWall}, {{9, 0, 5.2f}, 0.5f}, true},
    {"a ballista pointing straight down aims nowhere", {{0, 0, 0}, {0, -1, 0}, 10.f, NoWall}, {{0, 0, 1}, 0.5f}, false},
};

TEST(AimCheck, FiresOnlyWhenTheVolleyWouldMeetAnEnemy) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AimsAtTarget(c.aim, {c.target}), c.fires);
    }
}

TEST(AimCheck, AnyOneOfSeveralEnemiesIsEnough) {
    const Aim aim{{0, 0, 0}, {0, 0, 1}, 0.f, NoWall};
    EXPECT_FALSE(AimsAtTarget(aim, {}));
    // These two stand evenly on both sides of the line, so their average lies on it; each enemy
    // has to be tested by itself.
    EXPECT_FALSE(AimsAtTarget(aim, {{{3, 0, 3}, 0.5f}, {{-3, 0, 3}, 0.5f}}));
    EXPECT_TRUE(AimsAtTarget(aim, {{{3, 0, 3}, 0.5f}, {{0, 0, 3}, 0.5f}}));
}

}  // namespace
