#pragma once
#include <string>
#include <vector>

#include "engine/render/VisionCone.h"
#include "game/player/PlayerHealth.h"
#include "game/shared/CustomEventType.h"
#include "game/shared/EventManager.h"
#include "game/upgrades/VisionController.h"
#include "game/weapon/ProjectilesBuffer.h"
#include "game/weapon/WeaponSwitcher.h"
#include "tests/game/weapon/WeaponFixture.h"

namespace testing_support {

// One ballista body under the weapon: its slots and its loading, and the
// cone given (none when empty).
inline std::string BodyObject(const std::string& id, const std::string& name, const std::string& cone) {
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "components": [
       {"type": "Balista", "_shooter": {"ref": "weapon"}}, {"type": "ProjectilesSpawner"},
       {"type": "ProjectilesSwitcher", "_shooter": {"ref": "weapon"}, "_startProjectile": {"template": "DefaultArrow"}}],
     "children": [)" + cone + (cone.empty() ? "" : ",") + SlotSets() + "]}";
}

inline std::string ConeObject(const std::string& id, const std::string& name) {
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "components": [{"type": "VisionCone"}]})";
}

// The three kinds, ordinary, ice and fire.
inline const std::string ArrowKinds =
    R"("_projectiles": [{"template": "DefaultArrow"}, {"template": "IceArrow"}, {"template": "FireArrow"}])";

// The weapon with its main cone and both bodies (both on in the file, like
// the level's; the switch turns the double one off at its first frame), the
// double body's cone, the switch, the cones'
// controller and the arrow buffs on the shooter's object, and the player
// whose fall ends the switching. `bufferFields` are the arrow buffer's fields
// past its switchers, `weaponBufferFields` the weapon buffer's.
inline std::string BuffLevel(const std::string& bufferFields = ArrowKinds, const std::string& weaponBufferFields = "") {
    return R"({"objects": [)" + Walls() + R"(,
  {"name": "EventManager", "components": [{"type": "EventManager"}]},
  {"id": "startTap", "name": "StartTap", "components": [{"type": "Image"}, {"type": "GameStarter"}]},
  {"id": "player", "name": "Player", "components": [{"type": "PlayerHealth"}, {"type": "PlayerEffects"}, {"type": "Player"},
    {"type": "BalistaDestroyer", "_weaponSwitcher": {"ref": "weapon"}, "_rotator": {"ref": "weapon"}}]},
  {"name": "Installer", "components": [{"type": "GameInstaller", "_gameStarter": {"ref": "startTap"},
    "_player": {"ref": "player"}, "_playerHealth": {"ref": "player"}, )" + InstallerTemplates + R"(}]},
  {"id": "input", "name": "InputPanel", "components": [{"type": "Image"}, {"type": "UIInputPanel"}]},
  {"id": "weapon", "name": "Weapon", "position": [0, 1, 0], "components": [
     {"type": "WeaponBuffer")" + weaponBufferFields + R"(},
     {"type": "WeaponSwitcher", "_singleBalista": {"ref": "single"}, "_doubleBalista": {"ref": "double"}},
     {"type": "VisionController", "_singleBalistaVision": {"ref": "singleCone"}, "_doubleBalistaVision": {"ref": "doubleCone"},
      "_shooter": {"ref": "weapon"}, "_weaponSwitcher": {"ref": "weapon"}},
     {"type": "Rotator"}, {"type": "Shooter", "_input": {"ref": "input"}, "_rotator": {"ref": "weapon"}},
     {"type": "ProjectilesBuffer", "_projectilesSwitchers": [{"ref": "single"}, {"ref": "double"}], )" +
           bufferFields + R"(}],
   "children": [)" + ConeObject("singleCone", "MainCone") + "," + BodyObject("single", "SingleBody", "") + "," +
           BodyObject("double", "DoubleBody", ConeObject("doubleCone", "DoubleCone")) + "]}]}";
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

    void LoadLevel(const std::string& bufferFields = ArrowKinds, const std::string& weaponBufferFields = "") {
        LoadScene(BuffLevel(bufferFields, weaponBufferFields), R"({"Wall": 8, "Enemy": 9})");
    }

    ProjectilesBuffer& Buffer() { return Component<ProjectilesBuffer>("Weapon"); }
    WeaponSwitcher& TheSwitcher() { return Component<WeaponSwitcher>("Weapon"); }
    VisionController& Vision() { return Component<VisionController>("Weapon"); }
    // "Main" or "Double".
    engine::VisionCone& Cone(const std::string& which) { return Component<engine::VisionCone>(which + "Cone"); }
    bool Active(const std::string& body) { return Find(body)->ActiveSelf(); }
    void PickDoubleWeapon() { EventManager::TriggerEvent(CustomEventType::DoubleWeapon); }
    void Die() { Component<PlayerHealth>("Player").TakeDamage(1000); }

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
