#pragma once
#include <string>
#include <vector>

#include "game/flow/CustomEventType.h"
#include "game/flow/EventManager.h"
#include "game/weapon/ProjectilesBuffer.h"
#include "tests/game/weapon/WeaponFixture.h"

namespace testing_support {

// One ballista body under the weapon: its slots, its loading, and a cone.
inline std::string BodyObject(const std::string& id, const std::string& name, bool active) {
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [
       {"type": "Balista", "_shooter": {"ref": "weapon"}}, {"type": "ProjectilesSpawner"},
       {"type": "ProjectilesSwitcher", "_shooter": {"ref": "weapon"}, "_startProjectile": {"template": "DefaultArrow"}}],
     "children": [{"id": ")" + id + R"(Cone", "name": ")" + name + R"(Cone", "components": [{"type": "VisionCone"}]},)" +
           SlotSets() + "]}";
}

// The three kinds, ordinary, ice and fire.
inline const std::string ArrowKinds =
    R"("_projectiles": [{"template": "DefaultArrow"}, {"template": "IceArrow"}, {"template": "FireArrow"}])";

// The weapon with both bodies (the second one named DoubleBody) and the arrow buffs on
// the shooter's object; `weaponExtras` adds components there, `bufferFields`
// fields to the buffer, `levelExtras` objects to the level.
inline std::string BuffLevel(const std::string& weaponExtras = "", const std::string& bufferFields = ArrowKinds,
                             const std::string& levelExtras = "") {
    return R"({"objects": [)" + Walls() + R"(,
  {"name": "EventManager", "components": [{"type": "EventManager"}]},
  {"id": "startTap", "name": "StartTap", "components": [{"type": "Image"}, {"type": "GameStarter"}]},
  {"id": "player", "name": "Player", "components": [{"type": "PlayerHealth"}, {"type": "PlayerEffects"}, {"type": "Player"}]},
  {"name": "Installer", "components": [{"type": "GameInstaller", "_gameStarter": {"ref": "startTap"},
    "_player": {"ref": "player"}, "_playerHealth": {"ref": "player"}}]},
  {"id": "input", "name": "InputPanel", "components": [{"type": "Image"}, {"type": "UIInputPanel"}]},)" +
           levelExtras + R"(
  {"id": "weapon", "name": "Weapon", "position": [0, 1, 0], "components": [)" + weaponExtras +
           R"({"type": "Rotator"}, {"type": "Shooter", "_input": {"ref": "input"}, "_rotator": {"ref": "weapon"}},
     {"type": "ProjectilesBuffer", "_projectilesSwitchers": [{"ref": "single"}, {"ref": "double"}], )" +
           bufferFields + R"(}],
   "children": [)" + BodyObject("single", "SingleBody", true) + "," + BodyObject("double", "DoubleBody", true) +
           "]}]}";
}

// Copies of the ordinary arrow under other names stand for the ice and fire kinds.
class BuffFixture : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        for (const char* kind : {"IceArrow", "FireArrow"}) {
            std::string prefab = DefaultArrowPrefab;
            prefab.replace(prefab.find("\"DefaultArrow\""), 14, std::string("\"") + kind + "\"");
            Write(std::string("prefabs/") + kind + ".json", prefab);
        }
    }

    void LoadLevel(const std::string& weaponExtras = "", const std::string& bufferFields = ArrowKinds,
                   const std::string& levelExtras = "") {
        LoadScene(BuffLevel(weaponExtras, bufferFields, levelExtras), R"({"Wall": 8, "Enemy": 9})");
    }

    ProjectilesBuffer& Buffer() { return Component<ProjectilesBuffer>("Weapon"); }

    // The kinds of the arrows still loaded on a body, by the name of their template.
    std::vector<std::string> LoadedKinds(const std::string& body) {
        std::vector<std::string> kinds;
        for (const auto& p : Component<ProjectilesSpawner>(body).GetProjectiles())
            if (p && p->InWeapon()) kinds.push_back(p->gameObject().Name());
        return kinds;
    }
    // "" when nothing is loaded, "mixed" when kinds differ.
    std::string LoadedKind(const std::string& body) {
        const auto kinds = LoadedKinds(body);
        if (kinds.empty()) return "";
        for (const auto& k : kinds)
            if (k != kinds[0]) return "mixed";
        return kinds[0];
    }
};

}  // namespace testing_support
