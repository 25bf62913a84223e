/*
 * Answers the bot's questions about the running scene: the phase, what can be tapped, the shop,
 * the aim and the live enemies. Searches go through Find and FindControl, which try the object
 * remembered in the shared finds before walking the scene, so repeated questions stay cheap across
 * frames. Each remembered object is tested again before use, since it may have been hidden or
 * destroyed. Where something is absent the answers fall back to none, zero or false, and the bot
 * waits.
 */
#include "app/autoplay/SceneView.h"

#include "engine/core/Context.h"
#include "engine/data/DataLoader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/VisionCone.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/rewards/GameScore.h"
#include "game/shared/GameStarter.h"
#include "game/spawning/EnemiesList.h"
#include "game/upgrades/UIUpgradeView.h"
#include "game/weapon/Shooter.h"

namespace {

// The layer arrows stop at (the arrow's wall finder looks for it).
constexpr const char* WallLayer = "Wall";

// What Context::FindFirstActive accepts.
bool Findable(const engine::GameObject& o) { return !o.DestroyRequested() && o.Awake() && o.ActiveInHierarchy(); }

// What Ready accepts: a shown UI object.
bool Tappable(const engine::GameObject& o) {
    // The layout component is what marks an object as part of the UI; its pointer serves as the
    // truth value.
    return !o.DestroyRequested() && o.ActiveInHierarchy() && o.GetComponent<engine::RectTransform>();
}

}  // namespace

// The level holds one of each kind looked for, so a kept one that is still
// findable is the one a search would find first.
template <class T>
T* SceneView::Find(engine::Ref<T>& slot) const {
    // A kept object that no longer qualifies is replaced by the result of a new search. A search
    // that finds nothing empties the slot, so the next call searches again.
    if (T* kept = slot.Get(); kept && Findable(kept->gameObject())) return kept;
    T* found = _context.FindFirstActive<T>();
    slot.Reset(found);
    return found;
}

const Shooter* SceneView::FindShooter() const {
    const Shooter* shooter = Find(_finds->shooter);
    bool conesGone = false;
    // One emptied reference is enough to gather all the cones again.
    for (const auto& cone : _finds->cones) conesGone = conesGone || !cone;
    // CanFire may have found the shooter already: the cones follow the one
    // they were gathered for.
    if (shooter == _finds->conesFor.Get() && !conesGone) return shooter;
    _finds->conesFor.Reset(shooter);
    _finds->cones.clear();
    // Takes every cone, shown or not, because CurrentAim checks at each call which one is drawn.
    for (const auto& o : _context.ActiveScene().Objects())
        if (auto* cone = o->GetComponent<engine::VisionCone>()) _finds->cones.emplace_back(cone);
    return shooter;
}

engine::GameObject* SceneView::FindControl(const std::string& objectName) const {
    auto kept = _finds->controls.find(objectName);
    if (kept != _finds->controls.end())
        if (engine::GameObject* o = kept->second.Get(); o && Tappable(*o)) return o;
    for (const auto& o : _context.ActiveScene().Objects()) {
        // Hidden objects of the same name are passed over, so the first one that can be tapped
        // wins.
        if (o->Name() != objectName || !Tappable(*o)) continue;
        _finds->controls[objectName].Reset(o.get());
        return o.get();
    }
    // The iterator is still valid here: the loop adds to the map only on the path that returns.
    if (kept != _finds->controls.end()) _finds->controls.erase(kept);
    return nullptr;
}

std::optional<Game::Phase> SceneView::Phase() const {
    // During a scene change there is no phase, so nothing is decided from objects about to go.
    if (_context.SceneLoadPending()) return std::nullopt;
    const Game* game = Find(_finds->game);
    if (!game) return std::nullopt;
    return game->CurrentPhase();
}

bool SceneView::Ready(const std::string& objectName) const {
    const engine::GameObject* o = FindControl(objectName);
    if (!o) return false;
    // A starter's own answer comes before a button's when an object has both. An object with
    // neither is ready as soon as it is shown.
    if (const auto* starter = o->GetComponent<GameStarter>()) return starter->Interactable();
    if (const auto* button = o->GetComponent<engine::Button>()) return button->IsInteractable();
    return true;
}

int32_t SceneView::Coins() const {
    const GameScore* score = Find(_finds->score);
    return score ? score->CurrentScore() : 0;
}

std::vector<ShopOffer> SceneView::ShopOffers() const {
    std::vector<ShopOffer> offers;
    for (const auto& o : _context.ActiveScene().Objects()) {
        if (o->DestroyRequested() || !o->ActiveInHierarchy()) continue;
        const UIUpgradeView* view = o->GetComponent<UIUpgradeView>();
        if (!view) continue;
        const engine::Button* button = view->GetButton();
        const engine::Text* price = view->GetPriceText();
        // An offer without a readable price or a usable button is still listed, marked as such, so
        // that indices into this list match what the chooser saw.
        offers.push_back({o->Name(), price ? ShownPrice(price->Content()) : std::nullopt,
                          button && button->IsInteractable()});
    }
    return offers;
}

bool SceneView::CanFire() const {
    // Needs only the shooter, so it skips the gathering of cones that FindShooter does.
    const Shooter* shooter = Find(_finds->shooter);
    return shooter && !shooter->ProcessingShoot();
}

bool SceneView::CurrentAim(Aim& aim) const {
    const Shooter* shooter = FindShooter();
    // On false the caller's aim is left as it was.
    if (!shooter) return false;
    aim.from = shooter->transform().Position();
    aim.forward = shooter->transform().Forward();
    // The cone on show tells how wide the volley spreads; without one the
    // arrows fly along the line of fire.
    aim.halfAngleDegrees = 0.f;
    for (const auto& ref : _finds->cones) {
        const engine::VisionCone* cone = ref.Get();
        if (cone && !cone->gameObject().DestroyRequested() && cone->Drawn()) {
            // The cone holds its full angle and the aim wants half: 30 degrees becomes 15 to each
            // side. The first drawn cone decides.
            aim.halfAngleDegrees = cone->Angle() / 2.f;
            break;
        }
    }
    // Set before the lookups, so each early return below, for no physics world, no loader or no
    // wall layer, means an open line of fire.
    aim.reach = engine::PhysicsWorld::Unlimited;
    auto* world = _context.services().Find<engine::PhysicsWorld>();
    if (!world) return true;
    // Layers are named by the build list, which the loader read.
    auto* loader = _context.services().Find<engine::data::DataLoader>();
    const auto wall = loader ? loader->Layers().find(WallLayer) : std::map<std::string, int>::const_iterator{};
    // The loader is tested first because without one the iterator belongs to no map and must not
    // be compared.
    if (!loader || wall == loader->Layers().end()) return true;
    const engine::LayerMask walls = engine::PhysicsLayers::Bit(wall->second);
    engine::RaycastHit hit;
    // The height is dropped from the direction so that the ray runs level from the ballista. An
    // empty mask skips the cast, and a miss leaves the reach unlimited.
    if (walls != engine::NoLayers && world->Raycast(aim.from, {aim.forward.x, 0.f, aim.forward.z}, hit,
                                                     engine::PhysicsWorld::Unlimited, walls))
        aim.reach = hit.distance;
    return true;
}

std::vector<AimTarget> SceneView::LiveEnemies() const {
    std::vector<AimTarget> live;
    const EnemiesList* list = Find(_finds->enemies);
    if (!list) return live;
    for (const auto& ref : list->GetEnemies()) {
        const Enemy* enemy = ref.Get();
        // The list may still hold enemies that are destroyed or switched off; those, and ones with
        // no health left, are no targets.
        if (!enemy || !enemy->gameObject().ActiveInHierarchy()) continue;
        const EnemyHealth* health = enemy->GetComponent<EnemyHealth>();
        if (!health || health->CurrentHealth() <= 0.f) continue;
        const auto* body = enemy->GetComponent<engine::CapsuleCollider>();
        // Without a capsule the radius is 0, so the body adds no margin to the aim; a radius of
        // 0.5 would add 0.4 at the sure-hit share of 0.8.
        live.push_back({enemy->transform().Position(), body ? body->Radius() : 0.f});
    }
    return live;
}
