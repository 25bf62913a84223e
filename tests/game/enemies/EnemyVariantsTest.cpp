/*
 * Checks how enemy kinds react to hits: a shield that bursts once, armour that drops stage by
 * stage, and plain kinds that only flinch. JSON builders assemble the enemies, Make spawns one and
 * counts its deaths, and Hit wounds it and notes whether the hit animation was triggered. A piece
 * counts as freed once it has no parent and its body is no longer kinematic; from then on it lives
 * on its own clock, apart from the enemy. The last test leaves enemies aside and loads piece
 * prefabs directly to check which material lists the loader refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/enemies/ArmorPiece.h"
#include "game/enemies/EnemyArmor.h"
#include "game/enemies/ShieldPiece.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// The name doubles as the id, so the same string serves for references inside the JSON and for
// Find in the tests. The extra text is pasted behind the last field and must bring its own leading
// comma. The body starts kinematic, which keeps the piece on its parent until it is freed.
std::string Piece(const std::string& name, const std::string& type, const std::string& extra = "",
                  const std::string& mass = "1") {
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "position": [0.2, 1, 0.4], "components": [
        {"type": "Rigidbody", "isKinematic": true, "mass": )" + mass + R"(},
        {"type": "MeshRenderer", "primitive": "Box", "materials": [{"asset": "Plate"}]},
        {"type": ")" + type + R"(", "_transparentMaterials": [{"asset": "PlateFade"}])" + extra + "}]}";
}

testing_support::EnemyTemplate Shielded(float health) {
    return {.name = "Shielded", .kind = "EnemyWithShield", .health = health, .kindFields = R"("_shield": {"ref": "shield"})",
            .children = R"({"id": "shield", "name": "Shield", "components": [{"type": "EnemyShield"}], "children": [)" +
                        Piece("ShieldA", "ShieldPiece") + "," + Piece("ShieldB", "ShieldPiece") + "]}"};
}

// The three step lists give the order of shedding, and the second one holds two pieces that drop
// together. Stage2a weighs 2 and the others 1, which lets a test tell an impulse divided by mass
// from a velocity that is simply set.
testing_support::EnemyTemplate Armored(float health) {
    const std::string push = R"(, "_forceDirection": [0, 1, -1])";
    return {.name = "Armored", .kind = "EnemyArmored", .health = health, .kindFields = R"("_armor": {"ref": "armor"})",
            .children = R"({"id": "armor", "name": "Armor", "components": [{"type": "EnemyArmor",
                "_firstStep": [{"ref": "Stage1"}], "_secondStep": [{"ref": "Stage2a"}, {"ref": "Stage2b"}],
                "_thirdStep": [{"ref": "Stage3"}]}], "children": [)" +
                        Piece("Stage1", "ArmorPiece", push) + "," + Piece("Stage2a", "ArmorPiece", push, "2") + "," +
                        Piece("Stage2b", "ArmorPiece", push) + "," + Piece("Stage3", "ArmorPiece", push) + "]}"};
}

struct Deaths {
    int count = 0;
    void OnIsDead(Enemy*) { ++count; }
};

class EnemyVariantsTest : public testing_support::EnemyFixture {
protected:
    Deaths deaths;

    void SetUp() override {
        EnemyFixture::SetUp();
        LoadLevel();
    }

    // Subscribes before the frame runs, so a death is counted from the start. On return the
    // enemy's behaviour has had its first frame.
    Enemy& Make(const testing_support::EnemyTemplate& enemy) {
        Enemy& e = Spawn(enemy, {0, 0, 10});
        e.IsDead.Subscribe(&deaths, &Deaths::OnIsDead);
        Frames(1);
        return e;
    }

    // An arrow wound, then a second, so the next arrow is let through.
    void Hit(Enemy& e) {
        // Callers that hit again run a second of game time themselves. The trigger is read right
        // after the damage, before later frames can use it up.
        Of<EnemyHealth>(e).TakeDamage(1, DamageType::Arrow);
        hitAnimation = Of<engine::Animator>(e).IsTriggerSet("takeDamage");
    }
    bool hitAnimation = false;

    // A piece that has been removed gives false as well, the same answer as one still attached.
    // Where the difference matters, the caller asks Find first.
    bool Freed(const char* piece) {
        auto* o = Find(piece);
        return o && !o->transform().Parent() && !o->GetComponent<engine::Rigidbody>()->IsKinematic();
    }
    // The piece has to exist, since the result of Find is used unchecked.
    glm::vec3 VelocityOf(const char* piece) { return Find(piece)->GetComponent<engine::Rigidbody>()->Velocity(); }
};

struct StageCase {
    int hit;
    bool animation;
    // Only the pieces that come loose at this very hit, not those freed by earlier ones.
    std::vector<const char*> freedNow;
    bool dead;
};

TEST_F(EnemyVariantsTest, ShieldFallsApartAtTheFirstSurvivedHit) {
    // With a health of 3 the hits leave 2, 1 and 0, so the first two are survived and the third
    // kills.
    Enemy& e = Make(Shielded(3));
    const StageCase hits[] = {
        {1, true, {"ShieldA", "ShieldB"}, false},
        {2, true, {}, false},
        {3, false, {}, true},
    };
    for (const auto& c : hits) {
        SCOPED_TRACE("hit " + std::to_string(c.hit));
        // Taken before the hit, to compare with afterwards. The third hit comes two seconds after
        // the pieces were freed, a second before they are removed, so ShieldA can still be found
        // then.
        const bool wasFreed = Freed("ShieldA");
        Hit(e);
        EXPECT_EQ(hitAnimation, c.animation);
        EXPECT_EQ(deaths.count, c.dead ? 1 : 0);
        for (const char* piece : c.freedNow) {
            EXPECT_TRUE(Freed(piece)) << piece;
            // Read before a frame has run, so gravity has added nothing yet. A power of 5 on a
            // mass of 1 gives a speed of 5.
            EXPECT_EQ(VelocityOf(piece), glm::vec3(0, -5, 0)) << "pushed straight down by the break power";
        }
        if (c.freedNow.empty()) {
            EXPECT_EQ(Freed("ShieldA"), wasFreed) << "the shield breaks once";
        }
        Run(1.f);
    }
}

TEST_F(EnemyVariantsTest, ShieldStaysOnAnEnemyKilledByItsFirstHit) {
    // With a health of 1 the first hit is already the fatal one, and the shield breaks only on a
    // hit that is survived.
    Make(Shielded(1));
    Hit(*Find("Shielded")->GetComponent<Enemy>());
    EXPECT_EQ(deaths.count, 1);
    EXPECT_FALSE(hitAnimation);
    for (const char* piece : {"ShieldA", "ShieldB"}) {
        EXPECT_FALSE(Freed(piece));
        EXPECT_EQ(Find(piece)->transform().Parent(), &Find("Shield")->transform());
    }
    // Just past the 1.15 s after which the body is removed. The pieces were never detached, so
    // they are destroyed as its children.
    Run(1.2f);
    EXPECT_EQ(Find("ShieldA"), nullptr) << "it goes with the body";
}

TEST_F(EnemyVariantsTest, ArmourShedsOneStagePerHitTheKillingHitIncluded) {
    Enemy& e = Make(Armored(5));
    const StageCase hits[] = {
        {1, true, {"Stage1"}, false},
        {2, true, {"Stage2a", "Stage2b"}, false},
        {3, true, {"Stage3"}, false},
        {4, true, {}, false},
        {5, false, {}, true},
    };
    const std::vector<const char*> all = {"Stage1", "Stage2a", "Stage2b", "Stage3"};
    std::vector<std::string> freed;
    for (const auto& c : hits) {
        SCOPED_TRACE("hit " + std::to_string(c.hit));
        Hit(e);
        EXPECT_EQ(hitAnimation, c.animation);
        EXPECT_EQ(deaths.count, c.dead ? 1 : 0);
        // The step goes up with each hit, even when there is nothing left to shed: it reads 4 and
        // 5 after the last two.
        EXPECT_EQ(Below<EnemyArmor>(e).Step(), c.hit);
        for (const char* piece : c.freedNow) freed.push_back(piece);
        for (const char* piece : all) {
            const bool shouldBe = std::find(freed.begin(), freed.end(), piece) != freed.end();
            // Stage1 is freed by the first hit and removed three seconds later, around the time of
            // the fourth. A piece that is gone is skipped, because Freed would report it as still
            // attached.
            if (Find(piece)) {
                EXPECT_EQ(Freed(piece), shouldBe) << piece;
            }
        }
        for (const char* piece : c.freedNow) {
            // (0, 1, -1) times the break power 5, divided by the piece's mass.
            const glm::vec3 expected = std::string(piece) == "Stage2a" ? glm::vec3(0, 2.5f, -2.5f) : glm::vec3(0, 5, -5);
            EXPECT_EQ(VelocityOf(piece), expected) << piece;
        }
        Run(1.f);
    }
}

TEST_F(EnemyVariantsTest, ArmouredEnemyKilledByItsSecondHitKeepsItsLastStage) {
    // A health of 2 makes the second hit fatal, and that hit still sheds its stage. This differs
    // from the shield, which stays whole when the first hit kills.
    Enemy& e = Make(Armored(2));
    Hit(e);
    Run(1.f);
    Hit(e);
    EXPECT_EQ(deaths.count, 1);
    EXPECT_TRUE(Freed("Stage2a") && Freed("Stage2b"));
    EXPECT_FALSE(Freed("Stage3"));
    EXPECT_EQ(Find("Stage3")->transform().Parent(), &Find("Armor")->transform());
}

TEST_F(EnemyVariantsTest, PlainVariantsFlinchWhileAliveAndDieOnTheLastHit) {
    for (const char* kind : {"EnemyDino", "EnemyFat"}) {
        SCOPED_TRACE(kind);
        // The counter belongs to the fixture and would otherwise carry the first kind's death into
        // the second pass.
        deaths = {};
        Enemy& e = Make({.name = kind, .kind = kind, .health = 2});
        Of<EnemyHealth>(e).TakeDamage(1, DamageType::Magic);
        EXPECT_TRUE(Of<engine::Animator>(e).IsTriggerSet("takeDamage"));
        EXPECT_EQ(deaths.count, 0);
        // The magic hits follow each other directly, without the second that the arrow tests run
        // between theirs.
        Of<EnemyHealth>(e).TakeDamage(1, DamageType::Magic);
        EXPECT_EQ(deaths.count, 1);
        EXPECT_TRUE(Of<engine::Animator>(e).IsTriggerSet("die")) << "magic: upright with the die trigger";
    }
}

TEST_F(EnemyVariantsTest, FreedPieceFadesAfterTwoSecondsAndIsRemovedAtThreeOutlivingTheBody) {
    Enemy& e = Make(Shielded(3));
    Hit(e);
    // The reference stays usable after the enemy is removed, because the piece has already left
    // its parent.
    auto& renderer = *Find("ShieldA")->GetComponent<engine::MeshRenderer>();
    Of<EnemyHealth>(e).TakeDamage(5, DamageType::Magic);
    // Ninety frames, well past the 1.15 s of the body, while the piece still has half of its three
    // seconds to go.
    Run(1.5f);
    EXPECT_EQ(Find("Shielded"), nullptr) << "the body is gone";
    // Brings the count since the release to frame 119, the last before the two-second mark. The
    // next frame is 120 and swaps the material; 59 more make 179, and frame 180 removes the piece
    // at three seconds.
    Frames(119 - 90);
    ASSERT_NE(Find("ShieldA"), nullptr);
    EXPECT_EQ(renderer.SharedMaterials()[0]->Name(), "Plate");
    Frames(1);
    EXPECT_EQ(renderer.SharedMaterials()[0]->Name(), "PlateFade");
    Frames(59);
    ASSERT_NE(Find("ShieldA"), nullptr);
    EXPECT_GT(renderer.GetMaterial(0).Alpha(), 0.f);
    Frames(1);
    EXPECT_EQ(Find("ShieldA"), nullptr);
    EXPECT_EQ(Find("ShieldB"), nullptr);
}

TEST_F(EnemyVariantsTest, PieceWhoseRendererGainedMaterialsFadesThoseItHasVariantsFor) {
    Enemy& e = Make(Shielded(3));
    auto& renderer = *Find("ShieldA")->GetComponent<engine::MeshRenderer>();
    auto plate = renderer.SharedMaterials()[0];
    // The piece was loaded with one transparent material for one slot and now meets three slots.
    // Only slot 0 has a counterpart; the others must keep their material, and the piece must still
    // be removed on time.
    renderer.SetSharedMaterials({plate, plate, plate});
    Hit(e);
    // A little past the two seconds at which the materials are swapped; the second run below
    // passes the three seconds of the removal.
    Run(2.05f);
    ASSERT_EQ(renderer.MaterialCount(), 3u);
    EXPECT_EQ(renderer.SharedMaterials()[0]->Name(), "PlateFade");
    EXPECT_EQ(renderer.SharedMaterials()[2]->Name(), "Plate");
    Run(1.f);
    EXPECT_EQ(Find("ShieldA"), nullptr);
}

struct MaterialsCase {
    const char* name;
    const char* type;
    // The number of transparent materials listed on the piece, to be compared with the number of
    // materials on its renderer. Too few are refused, while spare ones are accepted.
    int transparent;
    int materials;
    bool rendererOnChild;
    bool refused;
};

TEST_F(EnemyVariantsTest, PieceWithFewerTransparentMaterialsThanItsRendererIsRefused) {
    const MaterialsCase cases[] = {
        {"shield piece, one short", "ShieldPiece", 1, 2, false, true},
        {"armour piece, renderer referenced, one short", "ArmorPiece", 2, 3, true, true},
        {"as many", "ShieldPiece", 2, 2, false, false},
        {"more than needed", "ArmorPiece", 3, 1, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = [](const char* asset, int count) {
            std::string s;
            // The separator goes before each entry except the first, so the list has no trailing
            // comma.
            for (int i = 0; i < count; ++i) s += std::string(i ? ", " : "") + R"({"asset": ")" + asset + "\"}";
            return "[" + s + "]";
        };
        const std::string renderer = R"({"type": "MeshRenderer", "materials": )" + list("Plate", c.materials) + "}";
        const std::string piece = R"({"type": ")" + std::string(c.type) + R"(", "_transparentMaterials": )" +
                                  list("PlateFade", c.transparent) +
                                  (c.rendererOnChild ? R"(, "_meshRenderer": {"ref": "look"})" : "") + "}";
        // Each case writes a prefab under a new name, so that it cannot be given the template
        // loaded for an earlier one.
        const std::string name = "Piece" + std::to_string(++n);
        Write("prefabs/" + name + ".json",
              R"({"name": "Piece", "components": [{"type": "Rigidbody", "isKinematic": true}, )" +
                  (c.rendererOnChild ? "" : renderer + ", ") + piece + "]" +
                  (c.rendererOnChild ? R"(, "children": [{"id": "look", "name": "Look", "components": [)" + renderer + "]}]"
                                     : "") +
                  "}");
        // A load either returns or throws, and each way out checks the expectation: a refusal that
        // fails to come is caught in the try block, an unwanted one in the handler.
        try {
            Loader().FindTemplate(name, "test", "");
            EXPECT_FALSE(c.refused) << "loaded";
        } catch (const engine::data::LoadError& e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_EQ(e.File(), (dir / "prefabs" / (name + ".json")).string());
            // The error points at the piece by its place in the component list. The Rigidbody is
            // 0; a renderer on the same object takes 1 and moves the piece to 2, while a renderer
            // on the child leaves the piece at 1.
            EXPECT_EQ(e.Path(), std::string("/components/") + (c.rendererOnChild ? "1" : "2") + "/_transparentMaterials");
            EXPECT_NE(std::string(e.what()).find("has " + std::to_string(c.transparent) + " transparent materials"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
