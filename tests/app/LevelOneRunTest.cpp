#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/SceneView.h"
#include "engine/animation/Animator.h"
#include "engine/core/Context.h"
#include "engine/navigation/NavigationAgent.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/powerups/DoubleWeapon.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpView.h"
#include "game/spawning/EnemiesList.h"
#include "game/weapon/Shooter.h"
#include "game/weapon/WeaponSwitcher.h"
#include "tests/support/ChestOffer.h"
#include "tests/support/ShippedGameRun.h"

namespace {

constexpr float Dt = testing_support::ShippedGameRun::Dt;

// The shipped first level played in process from a fresh save, with a trace.
class LevelOneRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Restart()); }

    // A new run from a fresh save holding `prefs`, on the shipped data or on
    // a copy made by `edit`.
    void Restart(const std::vector<std::pair<std::string, int32_t>>& prefs = {},
                 const std::function<void(const std::filesystem::path&)>& edit = nullptr) {
        ASSERT_NO_FATAL_FAILURE(run.Start({.editData = edit, .prefs = prefs}));
    }

    engine::Context& Context() { return run.Context(); }
    std::string Outcome() { return run.Outcome(); }
    PlayerHealth* Player() { return Context().FindFirstActive<PlayerHealth>(); }

    std::vector<Enemy*> LiveEnemies() {
        std::vector<Enemy*> live;
        if (auto* list = Context().FindFirstActive<EnemiesList>())
            for (const auto& e : list->GetEnemies())
                if (Enemy* enemy = e.Get(); enemy && enemy->GetComponent<EnemyHealth>()->CurrentHealth() > 0.f)
                    live.push_back(enemy);
        return live;
    }

    // Taps the input panel when the ballista's next volley would fly into a
    // live enemy, as the bot judges it.
    bool AimAndTap() {
        const SceneView view(Context());
        Aim aim;
        if (!view.CurrentAim(aim) || !AimsAtTarget(aim, view.LiveEnemies())) return false;
        run.Tap("InputPanel");
        return true;
    }

    // Starts the game with the start tap, then runs frames, calling `driver`
    // before each one, until the level is decided and `after` more seconds
    // have passed, or `limit` seconds in all.
    void Play(const std::function<void()>& driver, float after, float limit = 300.f) {
        run.RunUntil(2.5);
        run.Tap("StartTap");
        float decidedAt = -1.f;
        while (Context().time().UnscaledTime() < limit) {
            if (decidedAt < 0.f && (Outcome() == "won" || Outcome() == "lost")) decidedAt = Context().time().UnscaledTime();
            if (decidedAt >= 0.f && Context().time().UnscaledTime() > decidedAt + after) break;
            const float before = Player() ? Player()->CurrentHealth() : 0.f;
            // A chest's offer is taken as soon as its cards can be tapped.
            if (Outcome() == "powerups") run.Tap("PowerUpCardLeft");
            else driver();
            run.Frame();
            if (Player() && Player()->CurrentHealth() < before) CountStrike();
        }
        ASSERT_GE(decidedAt, 0.f) << "the level was not decided in " << limit << " s";
    }

    // Starts the game and shoots at enemies until the first chest's offer,
    // then taps the left card; returns whether it did. `beforePick` runs in
    // the paused frame before the tap.
    bool PlayToFirstPick(const std::function<void()>& beforePick = nullptr) {
        run.RunUntil(2.5);
        run.Tap("StartTap");
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (Context().time().TimeScale() == 0.f) {
                if (beforePick) beforePick();
                run.Tap("PowerUpCardLeft");
                run.Frame();
                return true;
            }
            AimAndTap();
            run.Frame();
        }
        return false;
    }

    // Edits a copy of the data so that every chest offers only `kind` (two
    // assets of it, since a chest needs two different ones), in whichever
    // scene file the power-up creator stands.
    static void OfferOnly(const std::filesystem::path& data, const std::string& kind) {
        std::filesystem::copy_file(data / ("assets/powerups/" + kind + ".json"),
                                   data / ("assets/powerups/" + kind + "Again.json"));
        ASSERT_TRUE(testing_support::SetChestOffer(data, {"powerups/" + kind, "powerups/" + kind + "Again"}));
    }

    // A strike comes from an enemy standing at its stopping distance.
    void CountStrike() {
        ++strikes;
        const glm::vec3 target = Player()->transform().Position();
        for (Enemy* e : LiveEnemies()) {
            const auto* agent = e->GetComponent<engine::NavigationAgent>();
            if (std::abs(glm::distance(e->transform().Position(), target) - agent->StoppingDistance()) < 0.15f) {
                ++strikesFromEnemiesAtTheBallista;
                return;
            }
        }
    }

    // Ends the run and reads its trace.
    void Finish() { trace = run.Finish(); }
    std::vector<nlohmann::json> Events(const std::string& ev) const { return testing_support::EventsOf(trace, ev); }

    testing_support::ShippedGameRun run{"level1"};
    std::vector<nlohmann::json> trace;
    int strikes = 0;
    int strikesFromEnemiesAtTheBallista = 0;
};

TEST_F(LevelOneRun, APlayerWhoNeverTapsIsStruckDownOnceAndTheEnemiesCelebrate) {
    ASSERT_NO_FATAL_FAILURE(Play([] {}, 10.f));
    EXPECT_EQ(Outcome(), "lost");
    EXPECT_GT(strikes, 0);
    EXPECT_EQ(strikesFromEnemiesAtTheBallista, strikes) << "every strike comes from an enemy that walked up to the ballista";

    // Ten seconds after the loss every enemy still standing celebrates where it stopped.
    const auto live = LiveEnemies();
    ASSERT_FALSE(live.empty());
    for (Enemy* e : live) {
        SCOPED_TRACE(e->gameObject().Name());
        EXPECT_EQ(e->GetComponent<engine::Animator>()->CurrentStateName(), "Celebrate");
        EXPECT_EQ(e->GetComponent<engine::NavigationAgent>()->Velocity(), glm::vec3(0.f));
    }
    Finish();

    const auto dead = Events("PlayerHealth.Dead");
    ASSERT_EQ(dead.size(), 1u);
    const auto heavy = Events("Haptics.Heavy");
    ASSERT_EQ(heavy.size(), 1u);
    EXPECT_EQ(heavy[0]["f"], dead[0]["f"]) << "the ballista falls at the fatal strike";
    const auto damage = Events("PlayerHealth.TookDamage");
    const auto medium = Events("Haptics.Medium");
    ASSERT_EQ(damage.size(), static_cast<size_t>(strikes));
    ASSERT_EQ(medium.size(), damage.size()) << "every strike is felt";
    for (size_t i = 0; i < damage.size(); ++i) EXPECT_EQ(medium[i]["f"], damage[i]["f"]);

    const auto spawned = Events("EnemiesSpawner.EnemySpawned");
    ASSERT_FALSE(spawned.empty());
    for (const auto& s : spawned) EXPECT_LE(s["f"].get<int>(), dead[0]["f"].get<int>()) << s["args"][0] << " spawned after the loss";
    EXPECT_TRUE(Events("EnemiesList.NoMoreEnemies").empty());
}

// A player who fires whenever an arrow would hit.
TEST_F(LevelOneRun, APlayerWhoTapsWhenTheBallistaPointsAtAnEnemyWins) {
    int aimedTaps = 0;
    const auto aim = [&] { aimedTaps += AimAndTap() ? 1 : 0; };
    ASSERT_NO_FATAL_FAILURE(Play(aim, 2.f));
    EXPECT_EQ(Outcome(), "won");
    EXPECT_GT(aimedTaps, 0);
    Finish();

    EXPECT_EQ(Events("EnemiesList.NoMoreEnemies").size(), 1u);
    EXPECT_TRUE(Events("PlayerHealth.Dead").empty());
    // Both waves were played and every enemy made was killed and left the list.
    EXPECT_EQ(Events("EnemiesList.ListIsEmpty").size(), 1u);
    EXPECT_EQ(Events("EnemiesWawes.WaveChanged").size(), 1u);
    const auto spawned = Events("EnemiesSpawner.EnemySpawned");
    std::set<std::string> kinds, made, killed;
    for (const auto& s : spawned) {
        const std::string name = s["args"][0];
        made.insert(name);
        kinds.insert(name.substr(0, name.find('#')));
    }
    for (const auto& d : Events("Enemy.IsDead")) killed.insert(d["args"][0].get<std::string>());
    EXPECT_EQ(killed, made);
    EXPECT_EQ(Events("EnemiesList.RemoveEnemyFromList").size(), made.size());
    EXPECT_EQ(kinds, (std::set<std::string>{"Default", "WithShield", "Armored", "ArmoredLarge", "Dino", "Fat"}))
        << "the level shows every kind";
}

// Each cue sounds in the frame of the moment it belongs to, as often as that
// moment comes: a won level with a chest and a pick, then a lost one.
TEST_F(LevelOneRun, EveryCueSoundsInTheFrameOfItsEvent) {
    // A hit the enemy survives: an arrow's wound with no death in that frame.
    const auto survived = [this](const nlohmann::json& wound) {
        if (wound["args"][0] != "Arrow") return false;
        for (const auto& dead : Events("EnemyHealth.Dead"))
            if (dead["f"] == wound["f"] && dead["obj"] == wound["obj"]) return false;
        return true;
    };
    const auto any = [](const nlohmann::json&) { return true; };
    const struct {
        const char* cue;
        const char* event;
        std::function<bool(const nlohmann::json&)> counts;
        bool inWin, inLoss;  // must come up in that run
    } cases[] = {
        {"Audio.Fire", "Shooter.Shoot", any, true, false},
        {"Audio.Hit", "EnemyHealth.TookDamage", survived, true, false},
        {"Audio.EnemyDeath", "Enemy.IsDead", any, true, false},
        {"Audio.Strike", "PlayerHealth.TookDamage", any, false, true},
        {"Audio.Coin", "Bus.AddScore", any, true, false},
        {"Audio.ChestOpen", "Bus.ChestOpen", any, true, false},
        {"Audio.PowerUp", "Bus.PowerUpSelected", any, true, false},
        {"Audio.Win", "EnemiesList.NoMoreEnemies", any, true, false},
        {"Audio.Loss", "PlayerHealth.Dead", any, false, true},
    };
    const auto check = [&](bool won) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.cue) + (won ? " in the won level" : " in the lost level"));
            std::vector<int> cueFrames, eventFrames;
            for (const auto& e : Events(c.cue)) cueFrames.push_back(e["f"]);
            for (const auto& e : Events(c.event))
                if (c.counts(e)) eventFrames.push_back(e["f"]);
            EXPECT_EQ(cueFrames, eventFrames);
            if (won ? c.inWin : c.inLoss) {
                EXPECT_FALSE(cueFrames.empty());
            }
        }
    };

    ASSERT_NO_FATAL_FAILURE(Play([this] { AimAndTap(); }, 2.f));
    ASSERT_EQ(Outcome(), "won");
    Finish();
    check(true);

    trace.clear();
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(Play([] {}, 2.f));
    ASSERT_EQ(Outcome(), "lost");
    Finish();
    check(false);
}

// From a save of 1000 coins the shop sells arrows (200 left), refuses the
// shooting speed and sells health (100 left); in play the first kill at or
// after 5 s brings the chest, ChestOpen 0.9 s later, the pause 0.55 s after
// that, and a tap on the left card grants its power-up and lets time run in
// one frame.
TEST_F(LevelOneRun, AThousandCoinsBuyArrowsAndHealthAndTheFirstChestOffersAPowerUp) {
    ASSERT_NO_FATAL_FAILURE(Restart({{"Score", 1000}}));
    run.RunUntil(1.6);
    for (const char* button : {"ArrowsUpgradeButton", "ShootingSpeedUpgradeButton", "HealthUpgradeButton"}) {
        run.Tap(button);
        run.Frame();
        run.Frame();
    }
    ASSERT_TRUE(PlayToFirstPick()) << "no chest in two minutes of play";
    for (int frame = 0; frame < 60; ++frame) run.Frame();
    Finish();

    // The shop: two purchases, each saving the score and then the level.
    const auto started = Events("GameStarter.GameStarted");
    ASSERT_EQ(started.size(), 1u);
    std::vector<std::string> saves;
    for (const auto& set : Events("Prefs.Set"))
        if (set["f"].get<int>() > 0 && set["f"] < started[0]["f"]) saves.push_back(set["args"].dump());
    EXPECT_EQ(saves, (std::vector<std::string>{R"(["Score",200])", R"(["ArrowsAmout",2])", R"(["Score",100])",
                                               R"(["HealthLevel",1])"}));

    // The chest: the first kill at or after 5 s of play, then 0.9 s to open.
    const double playFrom = started[0]["t"].get<double>();
    const auto opened = Events("Bus.ChestOpen");
    ASSERT_EQ(opened.size(), 1u);
    const double openAt = opened[0]["t"].get<double>();
    double chestKill = -1;
    for (const auto& kill : Events("EnemiesList.RemoveEnemyFromList")) {
        const double t = kill["t"].get<double>();
        if (t >= playFrom + 5.0 - 2 * Dt) {
            chestKill = t;
            break;
        }
    }
    ASSERT_GE(chestKill, 0.0);
    EXPECT_NEAR(openAt - chestKill, 0.9, 2 * Dt);
    std::vector<nlohmann::json> scales = Events("Time.Scale");
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_EQ(scales[0]["args"][0], 0);
    EXPECT_NEAR(scales[0]["t"].get<double>() - openAt, 0.55, 2 * Dt);
    // Coins came only before the chest's kill, one AddScore per coin.
    for (const auto& coin : Events("Bus.AddScore")) EXPECT_LT(coin["t"].get<double>(), chestKill + 2.0);

    // The pick: the kind's event, PowerUpSelected and time running again, in one frame.
    const auto selected = Events("Bus.PowerUpSelected");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(scales[1]["args"][0], 1);
    EXPECT_EQ(scales[1]["f"], selected[0]["f"]);
    std::vector<std::string> inThatFrame;
    for (const auto& line : trace)
        if (line["f"] == selected[0]["f"] && line["ev"].get<std::string>().rfind("Bus.", 0) == 0) inThatFrame.push_back(line["ev"]);
    ASSERT_EQ(inThatFrame.size(), 2u);
    const std::set<std::string> kinds = {"Bus.ArrowsRain", "Bus.DoubleWeapon", "Bus.FireArrows", "Bus.Heal", "Bus.IceArrows", "Bus.Satelit"};
    EXPECT_TRUE(kinds.count(inThatFrame[0])) << inThatFrame[0];
    EXPECT_EQ(inThatFrame[1], "Bus.PowerUpSelected");
}

// A copy of the data whose chest offers only the rain (two assets of its
// kind): the pick drops one arrow on each fixed point and each live enemy,
// made in the frame of the tap, and the trace shows them by name.
TEST_F(LevelOneRun, ChoosingTheArrowsRainDropsAnArrowOnEachFixedPointAndEachLiveEnemy) {
    ASSERT_NO_FATAL_FAILURE(Restart({}, [](const std::filesystem::path& data) { OfferOnly(data, "ArrowsRain"); }));
    size_t live = 0;
    ASSERT_TRUE(PlayToFirstPick([&] { live = LiveEnemies().size(); })) << "no chest in two minutes of play";
    size_t made = 0;
    for (const auto& object : Context().ActiveScene().Objects()) made += object->Name() == "RainArrow";
    EXPECT_EQ(made, 4 + live);
    for (int frame = 0; frame < 60 * 6; ++frame) run.Frame();
    Finish();

    const auto rain = Events("Bus.ArrowsRain");
    ASSERT_EQ(rain.size(), 1u);
    // The four fixed points are bare ground: their arrows reach the floor.
    std::set<int> landed;
    for (const auto& line : Events("WallsFinder.InWall"))
        if (line["obj"] == "RainArrow" && line["f"] > rain[0]["f"]) landed.insert(line["id"].get<int>());
    EXPECT_GE(landed.size(), 4u);
    std::set<int> removed;
    for (const auto& line : Events("Object.Destroyed"))
        if (line["obj"] == "RainArrow") removed.insert(line["id"].get<int>());
    for (int id : landed) EXPECT_TRUE(removed.count(id)) << id;
}

// Chests come until one offers the double ballista; it is picked once, and
// the double body stands in for 5 s of game time before the single one returns.
TEST_F(LevelOneRun, TheDoubleBallistaPickedFromAChestLastsFiveSeconds) {
    const auto offersDouble = [&](const std::string& card) {
        for (const auto& o : Context().ActiveScene().Objects())
            if (auto* view = o->Name() == card ? o->GetComponent<PowerUpView>() : nullptr)
                return dynamic_cast<const DoubleWeapon*>(view->CurrentPowerUp().get()) != nullptr;
        return false;
    };
    const auto doubleIsIn = [&] {
        auto* switcher = Context().FindFirstActive<WeaponSwitcher>();
        return switcher && switcher->DoubleBalistaIsActive();
    };
    run.RunUntil(2.5);
    run.Tap("StartTap");
    double pickedAt = -1;
    for (int frame = 0; frame < 60 * 200 && (pickedAt < 0 || Context().time().GameTime() < pickedAt + 5.5); ++frame) {
        if (Outcome() == "powerups") {
            // The double ballista once; any other card after that.
            const bool right = offersDouble("PowerUpCardRight") == (pickedAt < 0);
            run.Tap(right ? "PowerUpCardRight" : "PowerUpCardLeft");
        } else {
            AimAndTap();
        }
        run.Frame();
        if (pickedAt < 0 && doubleIsIn()) pickedAt = Context().time().GameTime();
    }
    ASSERT_GE(pickedAt, 0) << "no chest offered the double ballista";
    EXPECT_FALSE(doubleIsIn());
    Finish();

    const auto picked = Events("Bus.DoubleWeapon");
    const auto on = Events("WeaponSwitcher.SwitchOnDouble");
    const auto off = Events("WeaponSwitcher.SwitchOnSingle");
    ASSERT_EQ(picked.size(), 1u);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0]["f"], picked[0]["f"]);
    // The first frame's, then the end of the buff.
    ASSERT_EQ(off.size(), 2u);
    EXPECT_LT(off[0]["f"], Events("GameStarter.GameStarted")[0]["f"]);
    EXPECT_NEAR(off[1]["t"].get<double>() - on[0]["t"].get<double>(), 5.0, 2 * Dt);
}

// A chest that offers only ice (or fire) arrows: the pick loads the buffed
// kind at once, five volleys count down and launch it, and the weapon is back
// on ordinary arrows after the last one's reload.
TEST_F(LevelOneRun, ChoosingIceOrFireArrowsBuffsTheNextFiveVolleys) {
    struct Case {
        const char* kind;
        const char* activate;
        const char* arrow;
    };
    for (const Case& c : {Case{"IceArrows", "ProjectilesBuffer.ActivateIceBuff", "IceArrow"},
                          Case{"FireArrows", "ProjectilesBuffer.ActivateFireBuff", "FireArrow"}}) {
        SCOPED_TRACE(c.kind);
        trace.clear();
        ASSERT_NO_FATAL_FAILURE(Restart({}, [&](const std::filesystem::path& data) { OfferOnly(data, c.kind); }));
        ASSERT_TRUE(PlayToFirstPick()) << "no chest in two minutes of play";
        // Shoots on until the buff is spent and some ordinary volleys follow.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            if (Context().time().TimeScale() == 0.f) run.Tap("PowerUpCardRight");
            else AimAndTap();
            run.Frame();
        }
        Finish();

        const auto activated = Events(c.activate);
        ASSERT_GE(activated.size(), 1u);
        EXPECT_EQ(activated[0]["args"][0], 5);
        const int pickedAt = activated[0]["f"];
        // The countdown of the first buff, one per volley.
        std::vector<int> left;
        int lastAt = 0;
        for (const auto& line : Events("ProjectilesBuffer.DecreaseBuffedArrow")) {
            if (line["f"] < pickedAt || left.size() == 5) continue;
            left.push_back(line["args"][0]);
            lastAt = line["f"];
        }
        ASSERT_EQ(left, (std::vector<int>{4, 3, 2, 1, 0}));
        // Ordinary arrows again once the last buffed volley has reloaded, and
        // before any later chest gives the buff anew.
        const int nextBuffAt = activated.size() > 1 ? activated[1]["f"].get<int>() : std::numeric_limits<int>::max();
        int buffed = 0, ordinaryAfter = 0;
        for (const auto& line : Events("WallsFinder.InWall")) {
            const int f = line["f"];
            if (line["obj"] == c.arrow && f > pickedAt) ++buffed;
            if (line["obj"] == "DefaultArrow" && f > lastAt + 90 && f < nextBuffAt) ++ordinaryAfter;
        }
        EXPECT_GT(buffed, 0) << "no " << c.arrow << " reached a wall";
        EXPECT_GT(ordinaryAfter, 0) << "the weapon did not go back to ordinary arrows";
    }
}

}  // namespace
