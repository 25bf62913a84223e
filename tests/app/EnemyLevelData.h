#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/game/enemies/EnemyFixture.h"

namespace testing_support {

// A copy of the shipped data whose first level sends `count` plain enemies
// (3 damage a strike) from a point `distance` north of the ballista, one
// every half second, in place of its own waves.
inline void WriteEnemyLevelData(const std::filesystem::path& data, int count, float distance, float health = 3.f) {
    std::filesystem::remove_all(data);
    std::filesystem::copy(VOLLEY_SHIPPED_DATA_DIR, data, std::filesystem::copy_options::recursive);
    WriteEnemyAssets(data);
    std::ofstream(data / "prefabs" / "TestEnemy.json") << EnemyPrefab({.name = "Default", .health = health});
    const auto levelFile = data / "scenes" / "Level1.json";
    nlohmann::json level;
    std::ifstream(levelFile) >> level;
    for (auto& o : level["objects"]) {
        if (!o.contains("components") || o["components"].empty()) continue;
        auto& first = o["components"][0];
        if (o["name"] == "GameInstaller")
            for (const char* kind : {"Default", "WithShield", "Armored", "ArmoredLarge", "Dino", "Fat"})
                first[std::string("_enemy") + kind + "Prefab"] = {{"template", "TestEnemy"}};
        if (o["name"] == "EnemiesList") first["_enemiesWawes"] = {{"ref", "waves"}};
        if (o["name"] == "Waves") {
            first["_enemiesList"] = {{"ref", "enemies"}};
            o["children"] = nlohmann::json::parse(R"([{"name": "TestWave", "components": [
              {"type": "EnemiesSpawner", "enabled": false, "_spawnDelay": 0.5, "_maxEnemiesCount": )" +
                                                  std::to_string(count) + R"(}],
              "children": [{"name": "North", "position": [0, 0, )" + std::to_string(distance) +
                                                  R"(], "components": [{"type": "SpawnPoint"}]}]}])");
        }
    }
    std::ofstream(levelFile) << level.dump(2);
}

}  // namespace testing_support
