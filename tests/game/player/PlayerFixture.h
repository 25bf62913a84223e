/*
 * Builds a scene with an event bus, a player over its weapon and effects, and an installer, then
 * gives tests handles to strike or heal the player and read what was traced. LoadPlayer has to run
 * first, because Health looks the player up in the loaded scene. Events and LoadPlayer share the
 * trace text, which each load empties.
 */
#pragma once
#include <string>
#include <vector>

#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/shared/EventManager.h"
#include "tests/game/projectiles/ArrowFixture.h"

namespace testing_support {

// The ballista as the player: its health, effects, body and fall, over a
// weapon with its rotator and switcher, and the installer that hands the
// health to the destroyer.
class PlayerFixture : public ArrowFixture {
protected:
    // destroyerExtras is pasted straight after the destroyer's last field, so a non-empty value
    // has to begin with a comma.
    void LoadPlayer(float maxHealth = 10.f, const std::string& destroyerExtras = "", float mass = 1.f) {
        LoadArena(R"({"name": "EventManager", "components": [{"type": "EventManager"}]},
          {"id": "player", "name": "Player", "components": [
            {"type": "PlayerHealth", "_maxHealth": )" + std::to_string(maxHealth) + R"(},
            {"type": "PlayerEffects", "_explosionEffect": {"ref": "explosion"}, "_winEffects": [{"ref": "win1"}, {"ref": "win2"}]},
            {"type": "Player"},
            {"type": "Rigidbody", "isKinematic": true, "mass": )" + std::to_string(mass) + R"(},
            {"type": "BalistaDestroyer", "_weaponSwitcher": {"ref": "weapon"}, "_rotator": {"ref": "weapon"},
             "_balistaRigidbody": {"ref": "player"})" + destroyerExtras + R"(}],
           "children": [
            {"id": "weapon", "name": "Weapon", "components": [{"type": "Rotator"}, {"type": "WeaponBuffer"}, {"type": "WeaponSwitcher"}]},
            {"id": "explosion", "name": "Explosion", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
            {"id": "win1", "name": "Win1", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
            {"id": "win2", "name": "Win2", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
          {"name": "Installer", "components": [{"type": "GameInstaller", "_player": {"ref": "player"},
            "_playerHealth": {"ref": "player"}, )" + InstallerTemplates + "}]}");
        // Tests that loop over cases load several times; without this the events of one case would
        // lead the list of the next.
        trace.str("");
    }

    PlayerHealth& Health() { return Component<PlayerHealth>("Player"); }
    void BusHeal() { EventManager::TriggerEvent(CustomEventType::Heal); }

    // The traced events since the player was loaded, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        const std::string text = trace.str(), key = "\"ev\":\"";
        // Cuts each name out of the raw text: in "ev":"Bus.Heal" the key is 6 characters long, so
        // the name starts 6 past the match and ends before the next quote.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            const size_t begin = at + key.size();
            events.push_back(text.substr(begin, text.find('"', begin) - begin));
        }
        return events;
    }
};

}  // namespace testing_support
