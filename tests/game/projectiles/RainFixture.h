#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Instantiate.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/support/TraceCount.h"

namespace testing_support {

// A rain arrow as the level's: its ray starts at the arrow and reaches one
// unit ahead, its wall finder looks for the floor.
inline const char* RainArrowPrefab = R"({"id": "arrow", "name": "RainArrow", "components": [
  {"type": "RainArrow"},
  {"type": "WallsFinder", "_wallLayer": ["Wall"]},
  {"type": "DamageDealer", "enabled": false, "_enemyLayer": ["Enemy"], "_rayZOffset": 0}]})";

// The player at the origin and a floor on the wall layer, its top at y = 0.
class RainFixture : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Write("prefabs/RainArrow.json", RainArrowPrefab);
    }

    void LoadLevel(const std::string& objects = "") {
        LoadScene(std::string(R"({"objects": [{"id": "player", "name": "Player", "components": [
            {"type": "PlayerHealth"}, {"type": "PlayerEffects"}, {"type": "Player"}]},
          {"name": "Floor", "layer": "Wall", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]})") +
                      (objects.empty() ? "" : ",") + objects + "]}",
                  R"({"Wall": 8, "Enemy": 9})");
        context.trace().Open(trace);
    }
    void TearDown() override {
        context.trace().Close();
        EnemyFixture::TearDown();
    }

    int TraceCount(const std::string& event) const { return testing_support::TraceCount(trace.str(), event); }
};

}  // namespace testing_support
