/*
 * Builds the level the reward tests run in and gives them the means to drive it. A test may seed
 * the save, then calls LoadRewards, switches the spawner on, raises kills and runs frames.
 * Everything the game traces on the way lands as JSON lines in one string stream, and Times and
 * Count answer from that text. The accessors look their object up in the current scene at each
 * call, so they work only after a load.
 */
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/Chest.h"
#include "game/rewards/CoinsPool.h"
#include "game/rewards/GameScore.h"
#include "game/rewards/RewardsSpawner.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesWawes.h"
#include "tests/game/flow/LevelFixture.h"
#include "tests/support/CaseName.h"

namespace testing_support {

// A coin that pops up for 0.3 s, waits exactly `delay` seconds and flies
// linearly; its spread is `spread` pixels.
inline std::string CoinPrefab(float spread = 0.f, float delay = 0.5f) {
    // std::to_string writes six decimals, so 0.5 becomes 0.500000, which is a valid JSON number.
    const std::string s = std::to_string(spread), d = std::to_string(delay);
    // The one delay fills both the minimum and the maximum, which leaves the random wait no room;
    // the one spread likewise serves both axes. The linear curve and the fixed wait are what make
    // arrival times computable in the tests.
    return R"({"id": "coin", "name": "Coin", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [80, 80]},
      {"type": "UICoin", "_coin": {"ref": "picture"}, "_shineEffect": {"ref": "shine"}, "_showDuration": 0.3,
       "_showEaseType": "OutBack", "_moveEaseType": "Linear", "_randomPosX": )" + s + R"(, "_randomPosY": )" + s +
           R"(, "_minDelayBeforeMove": )" + d + R"(, "_maxDelayBeforeMove": )" + d + R"(}],
     "children": [
      {"id": "picture", "name": "Picture", "scale": [0, 0, 0], "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Coin.Circle"}]},
      {"id": "shine", "name": "Shine", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})";
}

// The rewards of a level: the bus, the camera, the score with its counter,
// the coin pool on the canvas, the waves and their live list, the reward
// spawner (off, as play has not started) and the chest with its lid.
inline const std::string RewardsLevel = R"({"objects": [
  {"name": "EventManager", "components": [{"type": "EventManager"}]},
  {"id": "mainCamera", "name": "MainCamera", "position": [0, 12, -10], "rotation": [50, 0, 0], "components": [{"type": "Camera", "main": true}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
    {"id": "counter", "name": "ScoreCounter", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [540, 1800], "sizeDelta": [300, 100]},
      {"type": "Text"}, {"type": "UIScoreView", "_scoreText": {"ref": "counter"}}]},
    {"id": "pool", "name": "Coins", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "CoinsPool", "_gameScore": {"ref": "counter"}}]}]},
  {"id": "score", "name": "GameScore", "components": [{"type": "GameScore", "_view": {"ref": "counter"}}]},
  {"id": "world", "name": "World", "components": [{"type": "EnemiesWawes", "_enemiesList": {"ref": "world"}}, {"type": "EnemiesList", "_enemiesWawes": {"ref": "world"}}]},
  {"id": "rewards", "name": "Rewards", "components": [{"type": "RewardsSpawner", "enabled": false, "_enemiesList": {"ref": "world"},
    "_enemiesWawes": {"ref": "world"}, "_coinsPool": {"ref": "pool"}, "_chest": {"ref": "chest"}}]},
  {"id": "chest", "name": "Chest", "components": [{"type": "Chest", "enabled": false, "_body": {"ref": "body"},
    "_meshRenderer": {"ref": "body"}, "_showEffect": {"ref": "showFx"}, "_openEffect": {"ref": "openFx"}, "_hideEffect": {"ref": "hideFx"}}],
   "children": [
    {"id": "body", "name": "Body", "active": false, "scale": [1.5, 1.5, 1.5], "components": [{"type": "SkinnedMeshRenderer", "model": "Chest",
      "blendShapes": [{"name": "Lid", "offsets": [{"part": "Lid", "rotation": [-110, 0, 0], "pivot": [0, -0.12, -0.35]}]}]}]},
    {"id": "showFx", "name": "ShowEffect", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"id": "openFx", "name": "OpenEffect", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"id": "hideFx", "name": "HideEffect", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
  {"id": "spot", "name": "KillSpot", "position": [2, 0, 3]},
  {"name": "Installer", "components": [{"type": "GameInstaller", "_mainCamera": {"ref": "mainCamera"}, "_coinPrefab": {"template": "Coin"}, )" + InstallerEnemyTemplates + R"(}]}
]})";

// SetUp loads no scene, which leaves each test room to write saved progress or choose its own coin
// template first.
class RewardsFixture : public LevelFixture {
protected:
    std::ostringstream traceOut;

    void SetUp() override {
        LevelFixture::SetUp();
        // Opened before any scene exists, so events raised during loading are traced too.
        context.trace().Open(traceOut);
    }
    void TearDown() override {
        // The stream belongs to this class and is destroyed before the inherited context, so the
        // trace has to let go of it here, ahead of the base teardown.
        context.trace().Close();
        LevelFixture::TearDown();
    }

    // The template has to be on disk before the scene is loaded, as the installer in the level
    // refers to it by name. A template that cannot be read makes this call throw
    // engine::data::LoadError, which one test relies on.
    void LoadRewards(const std::string& coin = CoinPrefab()) {
        Write("prefabs/Coin.json", coin);
        LoadScene(RewardsLevel);
    }

    GameScore& Score() { return Get<GameScore>(); }
    // Reached through the object's name; the component starts disabled and is still returned.
    RewardsSpawner& Rewards() { return *Find("Rewards")->GetComponent<RewardsSpawner>(); }
    CoinsPool& Pool() { return Get<CoinsPool>(); }
    Chest& TheChest() { return *Find("Chest")->GetComponent<Chest>(); }
    // Kill hands this transform to the listeners in place of an enemy's, so rewards appear at (2,
    // 0, 3) and no enemy has to be spawned.
    engine::Transform& Spot() { return Find("KillSpot")->transform(); }

    // An enemy leaving the live list where the spot stands.
    void Kill() { Get<EnemiesList>().RemoveEnemyFromList.Raise(&Spot()); }

    // The game times of the traced events of one kind.
    std::vector<double> Times(const std::string& ev) const {
        // Reads the whole trace again at each call and keeps the order in which events were
        // written; an event that never happened gives an empty vector.
        std::vector<double> times;
        std::istringstream in(traceOut.str());
        for (std::string line; std::getline(in, line);) {
            // One JSON object per line. The object is const, so looking up a key does not add it:
            // every traced line must carry "ev", and each matching one a numeric "t".
            const auto j = nlohmann::json::parse(line);
            if (j["ev"] == ev) times.push_back(j["t"].get<double>());
        }
        return times;
    }
    // Names must match in full, prefix included, as in "Bus.AddScore". Clearing traceOut starts
    // the count again from 0.
    size_t Count(const std::string& ev) const { return Times(ev).size(); }
};

}  // namespace testing_support
