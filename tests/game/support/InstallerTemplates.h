#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// The seven templates a GameInstaller must name, as JSON members: a coin
// and one enemy for all six kinds, for levels whose tests copy neither.
inline const std::string InstallerTemplates =
    R"("_coinPrefab": {"template": "InstallerCoin"}, "_enemyDefaultPrefab": {"template": "InstallerEnemy"},
       "_enemyWithShieldPrefab": {"template": "InstallerEnemy"}, "_enemyArmoredPrefab": {"template": "InstallerEnemy"},
       "_enemyArmoredLargePrefab": {"template": "InstallerEnemy"}, "_enemyDinoPrefab": {"template": "InstallerEnemy"},
       "_enemyFatPrefab": {"template": "InstallerEnemy"})";

// The same without the coin, for levels that copy their own.
inline const std::string InstallerEnemyTemplates = InstallerTemplates.substr(InstallerTemplates.find("\"_enemyDefault"));

// Writes the smallest templates that pass the installer's and their own
// checks into a data folder.
inline void WriteInstallerTemplates(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir / "prefabs");
    std::filesystem::create_directories(dataDir / "assets");
    std::ofstream(dataDir / "prefabs" / "InstallerCoin.json")
        << R"({"name": "Coin", "components": [{"type": "RectTransform"}, {"type": "UICoin"}]})";
    std::ofstream(dataDir / "prefabs" / "InstallerEnemy.json") << R"({"name": "Enemy", "components": [
      {"type": "Enemy"}, {"type": "EnemyHealth"}, {"type": "EnemyDefender"}, {"type": "NavigationAgent"}, {"type": "CapsuleCollider"},
      {"type": "Animator", "controller": {"asset": "InstallerEnemyController"}}, {"type": "EnemyAnimator"},
      {"type": "EnemyStateMachine"}]})";
    std::ofstream(dataDir / "assets" / "InstallerEnemyController.json") << R"({"type": "AnimatorController",
      "parameters": [{"name": "move", "type": "bool"}, {"name": "attack", "type": "bool"},
                     {"name": "takeDamage", "type": "trigger"}, {"name": "die", "type": "trigger"},
                     {"name": "celebrate", "type": "trigger"}],
      "states": [{"name": "Idle", "length": 1, "loop": true}]})";
}

}  // namespace testing_support
