#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/report/LevelReport.h"

namespace {

// Neither ev nor args is escaped, so args must already be valid JSON. std::to_string writes six
// decimals, so a time of 2.5 becomes 2.500000.
std::string Ev(int frame, double t, const std::string& ev, const std::string& args = "[]") {
    return R"({"f":)" + std::to_string(frame) + R"(,"t":)" + std::to_string(t) + R"(,"rt":0,"ev":")" + ev +
           R"(","obj":null,"id":null,"args":)" + args + "}";
}

TEST(LevelReport, CountsOneGoAtALevelFromTheTraceAndARetryKeepsTheLevel) {
    std::ostringstream out;
    LevelReport report(out);
    for (const std::string& line : {
             Ev(0, 0, "Analytics.LevelStarted", R"(["Level_3"])"), Ev(1, 0, "Scene.Load", "[2]"),
             Ev(150, 2.5, "GameStarter.GameStarted"), Ev(300, 5, "Enemy.IsDead", R"(["Default#1"])"),
             Ev(301, 5, "EnemyHealth.Dead", R"(["Arrow"])"), Ev(320, 6, "Enemy.IsDead", R"(["Dino#2"])"),
             Ev(330, 6, "Enemy.IsDead", R"(["Default#3"])"), Ev(340, 7, "Bus.AddScore"), Ev(341, 7, "Bus.AddScore"),
             Ev(350, 8, "Bus.ChestOpen"),
             // A pick: the kind's own event, then the selection, in one frame.
             Ev(400, 8, "Bus.FireArrows"), Ev(400, 8, "Bus.PowerUpSelected"),
             // A selection with no kind's event in its frame names nothing.
             Ev(500, 9, "Bus.Heal"), Ev(501, 9, "Bus.PowerUpSelected"),
             // Nor does a card withdrawn at the level's end, picked in the
             // frame a coin arrives: a coin or a chest is no power-up.
             Ev(510, 9, "Bus.AddScore"), Ev(510, 9, "Bus.PowerUpSelected"),
             Ev(520, 9, "Bus.ChestOpen"), Ev(520, 9, "Bus.PowerUpSelected"),
             // Not an enemy's death.
             std::string(R"({"f":502,"t":9,"rt":0,"ev":"Shooter.Shoot","obj":"Enemy.IsDead","id":1,"args":[0.4]})")}) {
        report.OnTraceLine(line);
    }
    const LevelReport::Attempt& a = report.Current();
    EXPECT_EQ(report.Level(), 3);
    EXPECT_EQ(a.scene, 2);
    EXPECT_DOUBLE_EQ(a.startedAt, 2.5);
    EXPECT_EQ(a.kills, (std::map<std::string, int>{{"Default", 2}, {"Dino", 1}}));
    EXPECT_EQ(a.coins, 3);
    EXPECT_EQ(a.chests, 2);
    EXPECT_EQ(a.powerUps, std::vector<std::string>{"FireArrows"});

    report.OnTraceLine(Ev(900, 20, "Scene.Load", "[2]"));
    EXPECT_EQ(report.Level(), 3) << "a retry reports no level start and plays the same level";
    EXPECT_TRUE(report.Current().kills.empty());
    EXPECT_EQ(report.Current().coins, 0);
    EXPECT_EQ(report.Current().startedAt, -1.0);
}

TEST(LevelReport, OneReadableLinePerLevel) {
    LevelReport::Attempt a;
    a.level = 4;
    a.scene = 1;
    a.startedAt = 2.5;
    a.kills = {{"Default", 7}, {"Armored", 2}};
    a.coins = 21;
    a.chests = 2;
    a.powerUps = {"Heal", "IceArrows"};
    a.upgradesAtLoad = {1, 1, 0};
    LevelReport::Outcome o;
    o.won = true;
    o.at = 44.04;
    o.health = 7.f;
    o.maxHealth = 13.f;
    o.upgrades = {2, 2, 0};
    // The time is 44.04 - 2.5 = 41.54, shown as 41.5. Kills add up to 7 + 2 = 9 and are listed by
    // name, and upgrades are the differences from those at load.
    EXPECT_EQ(LevelReport::Line(a, o),
              "level 4 (scene 1): won in 41.5 s; kills 9 (Armored 2, Default 7); coins 21; chests 2; "
              "power-ups Heal, IceArrows; upgrades health +1, arrows +1; health 7/13");

    // A loss before any kill, pick or purchase; an edited save that fell counts as no purchase.
    LevelReport::Attempt none;
    none.level = 1;
    none.scene = 1;
    none.upgradesAtLoad = {3, 1, 0};
    LevelReport::Outcome lost;
    // No start time was set, so a loss at 12.0 still reads as 0.0 s.
    lost.at = 12.0;
    lost.maxHealth = 10.f;
    lost.upgrades = {2, 1, 0};
    EXPECT_EQ(LevelReport::Line(none, lost),
              "level 1 (scene 1): lost in 0.0 s; kills 0; coins 0; chests 0; power-ups none; upgrades none; health 0/10");
}

}  // namespace
