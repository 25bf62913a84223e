#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AimCheck.h"
#include "app/autoplay/ShopChoice.h"
#include "engine/core/Ref.h"
#include "game/flow/Game.h"

namespace engine {
class Context;
class GameObject;
class VisionCone;
}  // namespace engine
class EnemiesList;
class GameScore;
class Shooter;

// What a view found in the loaded scene, kept from one frame to the next so
// that reading the scene does not search it every frame. A reference that
// reads empty (its scene was unloaded), or whose target is no longer what a
// search would accept, is searched for again.
struct SceneFinds {
    engine::Ref<Game> game;
    engine::Ref<GameScore> score;
    engine::Ref<Shooter> shooter;
    engine::Ref<EnemiesList> enemies;
    // Every cone of the scene, in scene order, gathered with the shooter:
    // the cones are part of the level's ballista, never spawned.
    std::vector<engine::Ref<engine::VisionCone>> cones;
    engine::Ref<const Shooter> conesFor;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> controls;
};

// What the bot sees of the loaded scene, read the way a player reads the
// screen: the level's phase, which controls would take a tap, the shop's
// prices, the coins, and where the ballista points. It never changes the
// scene.
class SceneView {
public:
    // A view of its own, which searches afresh whenever it is made.
    explicit SceneView(engine::Context& context) : _context(context), _finds(&_own) {}
    // A view that keeps what it finds in `finds`, which outlives it.
    SceneView(engine::Context& context, SceneFinds& finds) : _context(context), _finds(&finds) {}
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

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
    template <class T>
    T* Find(engine::Ref<T>& slot) const;
    const Shooter* FindShooter() const;
    engine::GameObject* FindControl(const std::string& objectName) const;

    engine::Context& _context;
    SceneFinds _own;
    SceneFinds* _finds;
};
