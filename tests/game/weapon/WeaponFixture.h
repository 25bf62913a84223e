/*
 * Builds a playable weapon level as JSON text and gives tests the handles to drive it. Slot sets
 * go into the weapon's body, the body into a list of objects, and the fixture wraps that list into
 * a scene and loads it. The helpers then look components up by object name, so the names in the
 * text and in the helpers must stay in step. A test loads first, then starts the game, then taps.
 */
#pragma once
#include <string>

#include "game/shared/GameStarter.h"
#include "game/shared/SavedProgress.h"
#include "game/weapon/ProjectilesSpawner.h"
#include "game/weapon/ProjectilesSwitcher.h"
#include "game/weapon/Rotator.h"
#include "game/weapon/Shooter.h"
#include "game/weapon/UIInputPanel.h"
#include "tests/game/projectiles/ArrowFixture.h"

namespace testing_support {

// Slot set n holds n slots side by side, 0.5 apart, at its own depth n.
inline std::string SlotSets() {
    // With n = 3 the set is Arrows3 at z = 3, holding Slot30, Slot31 and Slot32 at x = 0, 0.5 and
    // 1; the five sets hold 15 slots together.
    std::string sets;
    for (int n = 1; n <= 5; ++n) {
        std::string slots;
        for (int i = 0; i < n; ++i)
            slots += std::string(i ? "," : "") + R"({"name": "Slot)" + std::to_string(n) + std::to_string(i) +
                     R"(", "position": [)" + std::to_string(0.5f * static_cast<float>(i)) + R"(, 0, 0],
                      "components": [{"type": "ProjectilePosition"}]})";
        sets += std::string(n > 1 ? "," : "") + R"({"name": "Arrows)" + std::to_string(n) + R"(", "position": [0, 0, )" +
                std::to_string(n) + R"(], "components": [{"type": "ProjectilePositions"}], "children": [)" + slots + "]}";
    }
    return sets;
}

// The start tap, the player, the input panel, the turning weapon with its
// shooter, and one ballista body loading `arrow` (a template name, or none).
inline std::string WeaponLevel(const std::string& arrow = "DefaultArrow", const std::string& weaponExtras = "") {
    const std::string start = arrow.empty() ? "null" : R"({"template": ")" + arrow + R"("})";
    // The result is a comma-separated list of objects with no brackets round it, so the caller
    // adds them. `weaponExtras` is pasted directly before the Rotator entry: a non-empty value
    // must end with its own comma.
    return Walls() + R"(,
  {"id": "startTap", "name": "StartTap", "components": [{"type": "Image"}, {"type": "GameStarter"}]},
  {"id": "player", "name": "Player", "components": [{"type": "PlayerHealth"}, {"type": "PlayerEffects"}, {"type": "Player"}]},
  {"name": "Installer", "components": [{"type": "GameInstaller", "_gameStarter": {"ref": "startTap"},
    "_player": {"ref": "player"}, "_playerHealth": {"ref": "player"}, )" + InstallerTemplates + R"(}]},
  {"id": "input", "name": "InputPanel", "components": [{"type": "Image"}, {"type": "UIInputPanel"}]},
  {"id": "weapon", "name": "Weapon", "position": [0, 1, 0], "components": [)" + weaponExtras +
           R"({"type": "Rotator"}, {"type": "Shooter", "_input": {"ref": "input"}, "_rotator": {"ref": "weapon"}}],
   "children": [{"id": "body", "name": "Body", "components": [
     {"type": "Balista", "_shooter": {"ref": "weapon"}}, {"type": "ProjectilesSpawner"},
     {"type": "ProjectilesSwitcher", "_shooter": {"ref": "weapon"}, "_startProjectile": )" + start + R"(}],
     "children": [)" + SlotSets() + "]}]}";
}

class WeaponFixture : public ArrowFixture {
protected:
    void LoadWeapon(const std::string& arrow = "DefaultArrow", const std::string& weaponExtras = "") {
        LoadScene(R"({"objects": [)" + WeaponLevel(arrow, weaponExtras) + "]}", R"({"Wall": 8, "Enemy": 9})");
    }

    void StartGame() {
        Run(2.1f);
        Component<GameStarter>("StartTap").OnPointerDown({});
    }
    // The shooter's `_input` refers to this panel; calling the handler directly means no screen
    // position has to be hit.
    void Tap() { Component<UIInputPanel>("InputPanel").OnPointerDown({}); }

    Shooter& TheShooter() { return Component<Shooter>("Weapon"); }
    Rotator& TheRotator() { return Component<Rotator>("Weapon"); }
    ProjectilesSpawner& Spawner() { return Component<ProjectilesSpawner>("Body"); }
    ProjectilesSwitcher& Switcher() { return Component<ProjectilesSwitcher>("Body"); }
    // The spawner's list can hold empty entries and arrows already launched; neither counts as
    // loaded.
    size_t Loaded() {
        size_t n = 0;
        for (const auto& p : Spawner().GetProjectiles())
            if (p && p->InWeapon()) ++n;
        return n;
    }
};

}  // namespace testing_support
