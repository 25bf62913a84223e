#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AimCheck.h"
#include "app/autoplay/ShopChoice.h"
#include "game/flow/Game.h"

namespace engine {
class Context;
}

// What the bot sees of the loaded scene, read the way a player reads the
// screen: the level's phase, which controls would take a tap, the shop's
// prices, the coins, and where the ballista points. It never changes the
// scene.
class SceneView {
public:
    explicit SceneView(engine::Context& context) : _context(context) {}

    // None while no level is loaded (the preloader, a scene change).
    std::optional<Game::Phase> Phase() const;
    // The named UI object is shown and would take a tap now.
    bool Ready(const std::string& objectName) const;
    int32_t Coins() const;
    std::vector<ShopOffer> ShopOffers() const;
    // The ballista can fire: play has started and it is not reloading.
    bool CanFire() const;
    // False when the level has no ballista.
    bool CurrentAim(Aim& aim) const;
    std::vector<AimTarget> LiveEnemies() const;

private:
    engine::Context& _context;
};
