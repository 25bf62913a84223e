/*
 * Builds a one-enemy arena out of a JSON string and hands out the enemy's components by looking
 * them up under the name "Enemy". A test calls LoadEnemy first, then changes the parts through the
 * accessors and reads the damage dealt from the trace stream inherited from the arrow fixture.
 * LoadEnemy empties that stream last, so counts start from the loaded scene.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavigationAgent.h"
#include "game/enemies/BurningDebuff.h"
#include "game/enemies/EnemyDebuff.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/FakeArrow.h"
#include "game/enemies/FrozenDebuff.h"
#include "tests/game/projectiles/ArrowFixture.h"

namespace testing_support {

// One enemy with the parts that mark and debuff it: its health, hidden fake
// arrows, the debuffs with their agent and animator, and the two looks.
class EnemyPartsFixture : public ArrowFixture {
protected:
    void LoadEnemy(float maxHealth, int fakeArrows = 5) {
        std::string children;
        // Each entry ends with a comma, which is valid JSON only because Fire and Ice follow in
        // the same array. With fakeArrows 0 the string stays empty and the array begins at Fire.
        for (int i = 0; i < fakeArrows; ++i)
            children += R"({"name": "FakeArrow)" + std::to_string(i) +
                        R"(", "active": false, "components": [{"type": "FakeArrow"}]},)";
        LoadArena(R"({"id": "enemy", "name": "Enemy", "layer": "Enemy", "position": [0, 0, 5], "components": [
            {"type": "CapsuleCollider", "radius": 0.3, "height": 2},
            {"type": "EnemyHealth", "_maxHealth": )" + std::to_string(maxHealth) + R"(}, {"type": "EnemyDefender"},
            {"type": "NavigationAgent", "speed": 4}, {"type": "Animator"},
            {"type": "BurningDebuff"}, {"type": "FrozenDebuff"}, {"type": "EnemyDebuff"},
            {"type": "EnemyDebuffView", "_burningEffect": {"ref": "fire"}, "_frozenEffect": {"ref": "ice"}},
            {"type": "EnemyDamageView"}],
          "children": [)" + children + R"(
            {"id": "fire", "name": "Fire", "active": false}, {"id": "ice", "name": "Ice", "active": false}]})");
        trace.str("");
    }

    engine::GameObject& Enemy() { return *Find("Enemy"); }
    EnemyHealth& Health() { return Component<EnemyHealth>("Enemy"); }
    EnemyDebuff& Debuff() { return Component<EnemyDebuff>("Enemy"); }
    engine::NavigationAgent& Agent() { return Component<engine::NavigationAgent>("Enemy"); }
    engine::Animator& Animator() { return Component<engine::Animator>("Enemy"); }

    // The fake arrows are loaded inactive, so the search has to reach switched-off children too.
    std::vector<FakeArrow*> FakeArrows() {
        std::vector<FakeArrow*> arrows;
        Enemy().GetComponentsInChildren(arrows, true);
        return arrows;
    }
    // Counts the health event whatever caused it: damage a test deals itself is included along
    // with the burning.
    int Burns() const { return TraceCount("EnemyHealth.TookDamage"); }
};

}  // namespace testing_support
