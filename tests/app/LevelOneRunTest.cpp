#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/animation/Animator.h"
#include "engine/core/Context.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/spawning/EnemiesList.h"
#include "game/weapon/Shooter.h"

namespace {

constexpr float Dt = 1.f / 60.f;

// The shipped first level played in process from a fresh save, with a trace.
class LevelOneRun : public ::testing::Test {
protected:
    LevelOneRun() {
        dir = std::filesystem::temp_directory_path() / ("volley-level1-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Options options;
        options.dataDir = VOLLEY_SHIPPED_DATA_DIR;
        options.saveDir = (dir / "save").string();
        options.trace = (dir / "trace.jsonl").string();
        session = std::make_unique<GameSession>(options, errors);
        session->Start();
    }
    ~LevelOneRun() override {
        session.reset();
        std::filesystem::remove_all(dir);
    }

    engine::Context& Context() { return session->context(); }
    std::string Outcome() { return nlohmann::json::parse(session->Summary())["outcome"]; }
    PlayerHealth* Player() { return Context().FindFirstActive<PlayerHealth>(); }

    std::vector<Enemy*> LiveEnemies() {
        std::vector<Enemy*> live;
        if (auto* list = Context().FindFirstActive<EnemiesList>())
            for (const auto& e : list->GetEnemies())
                if (Enemy* enemy = e.Get(); enemy && enemy->GetComponent<EnemyHealth>()->CurrentHealth() > 0.f)
                    live.push_back(enemy);
        return live;
    }

    void Tap(const std::string& name) {
        float x = 0.f, y = 0.f;
        ASSERT_TRUE(session->CentreOf(name, x, y)) << name;
        session->Tap(x, y);
    }

    // Starts the game with the start tap, then runs frames, calling `driver`
    // before each one, until the level is decided and `after` more seconds
    // have passed, or `limit` seconds in all.
    void Play(const std::function<void()>& driver, float after, float limit = 300.f) {
        while (Context().time().UnscaledTime() < 2.5) session->Frame(Dt);
        Tap("StartTap");
        float decidedAt = -1.f;
        while (Context().time().UnscaledTime() < limit) {
            if (decidedAt < 0.f && (Outcome() == "won" || Outcome() == "lost")) decidedAt = Context().time().UnscaledTime();
            if (decidedAt >= 0.f && Context().time().UnscaledTime() > decidedAt + after) break;
            const float before = Player() ? Player()->CurrentHealth() : 0.f;
            // A chest's offer is taken as soon as its cards can be tapped.
            if (Outcome() == "powerups") Tap("PowerUpCardLeft");
            else driver();
            session->Frame(Dt);
            if (Player() && Player()->CurrentHealth() < before) CountStrike();
        }
        ASSERT_GE(decidedAt, 0.f) << "the level was not decided in " << limit << " s";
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
    void Finish() {
        session->Finish();
        session.reset();
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));
    }
    std::vector<nlohmann::json> Events(const std::string& ev) const {
        std::vector<nlohmann::json> found;
        for (const auto& line : trace)
            if (line["ev"] == ev) found.push_back(line);
        return found;
    }

    std::filesystem::path dir;
    std::ostringstream errors;
    std::unique_ptr<GameSession> session;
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

// Taps the input panel whenever the ballista's next arrow would fly into a
// live enemy: the weapon's forward passes within the enemy's body.
TEST_F(LevelOneRun, APlayerWhoTapsWhenTheBallistaPointsAtAnEnemyWins) {
    int aimedTaps = 0;
    const auto aim = [&] {
        const Shooter* shooter = Context().FindFirstActive<Shooter>();
        if (!shooter) return;
        const glm::vec3 from = shooter->transform().Position();
        glm::vec3 forward = shooter->transform().Forward();
        forward.y = 0.f;
        if (glm::length(forward) < 1e-4f) return;
        forward = glm::normalize(forward);
        for (Enemy* e : LiveEnemies()) {
            glm::vec3 to = e->transform().Position() - from;
            to.y = 0.f;
            const float along = glm::dot(to, forward);
            const float across = glm::length(to - along * forward);
            const float radius = e->GetComponent<engine::CapsuleCollider>()->Radius();
            if (along > 0.f && across < 0.8f * radius) {
                ++aimedTaps;
                Tap("InputPanel");
                return;
            }
        }
    };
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

}  // namespace
