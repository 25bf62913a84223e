/*
 * Keeps the enabled colliders in parallel arrays, answers ray queries and reports trigger
 * contacts. A collider's slot is its index in those arrays and its number in the grid; slots are
 * reused, so lasting identity rests on the serial. Shape changes only set flags, and Sync later
 * refreshes shapes, bounds and grid, at the latest when EnsureSynced runs before a query. A
 * physics step integrates the bodies, syncs, collects overlaps, merges them with the standing
 * contacts and only then calls handlers.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Of(Context& context) {
    if (auto* world = context.services().Find<PhysicsWorld>()) return *world;
    return context.services().Emplace<PhysicsWorld>(context);
}

PhysicsWorld::PhysicsWorld(Context& context) : _context(context), _bodies(&Rigidbody::_slot) { _context.AddSystem(*this); }

PhysicsWorld::~PhysicsWorld() { _context.RemoveSystem(*this); }

void PhysicsWorld::SetFloorHeight(float height) {
    _floorHeight = height;
    _bodies.ForEach([](Rigidbody& b) { b.WakeUp(); });
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _bodies.ForEach([](Rigidbody& b) { b.WakeUp(); });
}

void PhysicsWorld::SetCellSize(float size) {
    _grid.SetCellSize(size);
    _changed = true;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._slot >= 0) return;
    // Given once and kept while the collider is switched off and on, so that ties and contact
    // order do not depend on slots.
    if (collider._serial == 0) collider._serial = _nextSerial++;
    collider._slot = static_cast<int>(_colliders.size());
    _colliders.emplace_back(&collider);
    // The shape and layer are read at the next sync.
    _proxies.push_back({WorldShape{}, &collider, &collider.gameObject(), collider._serial, NoLayers, false});
    // Each per-slot array gets its entry here and loses it in Unregister; a new one must be added
    // to both, and to the move of the last slot.
    _bounds.emplace_back();
    _offsetShapes.emplace_back();
    _proxyLayers.push_back(NoLayers);
    // Forces a full shape computation at the first sync, however old the transform's last change
    // is.
    _reshaped.push_back(1);
    _triggerAt.push_back(-1);
    _grid.AddItem();
    _changed = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    const int slot = collider._slot;
    // The slot must hold this very collider, or a different one would be evicted.
    if (slot >= 0 && static_cast<size_t>(slot) < _colliders.size() &&
        _colliders[static_cast<size_t>(slot)].RawUnchecked() == &collider) {
        const auto i = static_cast<size_t>(slot);
        const size_t last = _colliders.size() - 1;
        // Runs while the slot still names this collider. It may change another trigger's list
        // position, so the last slot's state is copied only afterwards.
        SetTrigger(i, false);
        _grid.RemoveItem(static_cast<uint32_t>(i));
        if (i != last) {
            // The last collider takes the free slot, with its synced state.
            Collider* moved = _colliders[last].RawUnchecked();
            moved->_slot = slot;
            _colliders[i] = _colliders[last];
            _proxies[i] = _proxies[last];
            _bounds[i] = _bounds[last];
            _offsetShapes[i] = _offsetShapes[last];
            _proxyLayers[i] = _proxyLayers[last];
            _reshaped[i] = _reshaped[last];
            _triggerAt[i] = _triggerAt[last];
            // The trigger list holds slots, so the moved collider's entry must follow it: with
            // five colliders and slot 1 freed, the entry 4 becomes 1.
            if (_triggerAt[i] >= 0) _triggers[static_cast<size_t>(_triggerAt[i])] = static_cast<uint32_t>(i);
        }
        _colliders.pop_back();
        _proxies.pop_back();
        _bounds.pop_back();
        _offsetShapes.pop_back();
        _proxyLayers.pop_back();
        _reshaped.pop_back();
        _triggerAt.pop_back();
        // Its contacts end without a report, at the next contact pass; switched
        // on again before it, it enters anew. Without steps (time stands
        // still) the leavers are settled once they outnumber the contacts.
        _left.push_back(collider._serial);
        // With 10 contacts standing, the 75th leaver starts the clean-up, which bounds the list.
        if (_left.size() > _contacts.size() + 64) DropLeftContacts();
    }
    collider._slot = -1;
    _changed = true;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (collider._slot < 0) return;
    _reshaped[static_cast<size_t>(collider._slot)] = 1;
    _changed = true;
}

void PhysicsWorld::Register(Rigidbody& body) { _bodies.Add(body); }

void PhysicsWorld::Unregister(Rigidbody& body) { _bodies.Remove(body); }

size_t PhysicsWorld::ContactCount() const {
    if (_left.empty()) return _contacts.size();
    // Works on a sorted copy, since a const count may not settle the leavers itself.
    std::vector<uint64_t> sorted = _left;
    std::sort(sorted.begin(), sorted.end());
    const auto left = [&sorted](uint64_t serial) { return std::binary_search(sorted.begin(), sorted.end(), serial); };
    return static_cast<size_t>(std::count_if(_contacts.begin(), _contacts.end(),
                                             [&](const Contact& c) { return !left(c.trigger) && !left(c.other); }));
}

void PhysicsWorld::OnFrameStart() {
    _inFrame = true;
    ++_phase;
}

void PhysicsWorld::OnLateFrame() { _inFrame = false; }

void PhysicsWorld::SyncTransforms() { Sync(); }

void PhysicsWorld::EnsureSynced() {
    // Within a frame one sync serves the queries of a phase, and a transform moved after it goes
    // unseen until something asks for another sync. Outside a frame each query syncs.
    if (_changed || !_inFrame || _syncedPhase != _phase || _syncedInPhysicsStep != _context.time().InPhysicsStep())
        Sync();
}

void PhysicsWorld::SetTrigger(size_t slot, bool trigger) {
    const int at = _triggerAt[slot];
    if ((at >= 0) == trigger) return;
    if (trigger) {
        _triggerAt[slot] = static_cast<int>(_triggers.size());
        _triggers.push_back(static_cast<uint32_t>(slot));
        return;
    }
    // The last entry fills the gap, so removal needs no search; with triggers {3, 5, 8}, dropping
    // 3 leaves {8, 5}.
    const uint32_t moved = _triggers.back();
    _triggers[static_cast<size_t>(at)] = moved;
    _triggerAt[moved] = at;
    _triggers.pop_back();
    // Comes last, because the moved entry may be this very slot and was just given a position.
    _triggerAt[slot] = -1;
}

void PhysicsWorld::Sync() {
    const uint64_t since = _syncClock;
    // The previous clock value decides what is out of date; this one is kept for the next sync.
    _syncClock = Transform::ChangeClock();
    for (size_t i = 0; i < _colliders.size(); ++i) {
        // Registered colliders are alive: every collider leaves in its disable
        // step, which always runs before it is destroyed. This loop runs for
        // every collider at every sync, so it skips the liveness check.
        Collider* c = _colliders[i].RawUnchecked();
        Proxy& p = _proxies[i];
        const Transform& t = c->transform();
        const LayerMask layer = c->LayerBit();
        if (!_reshaped[i] && layer == p.layer && t.WorldChangeStamp() <= since) continue;
        if (!_reshaped[i] && t.WorldTurnStamp() <= since) {
            // Only the position changed: the shape is shifted from its copy relative to the
            // object. A centre stored as x = 1 lands at 11 for an object at 10 and at 21 after a
            // move to 20, with no error building up over many moves.
            p.shape = _offsetShapes[i].Translated(t.Position());
        } else {
            p.shape = c->ComputeWorldShape();
            _offsetShapes[i] = p.shape.Translated(-t.Position());
        }
        _reshaped[i] = 0;
        p.layer = layer;
        p.trigger = c->IsTrigger();
        SetTrigger(i, p.trigger);
        _bounds[i] = p.shape.Bounds();
        _proxyLayers[i] = layer;
        _grid.Place(static_cast<uint32_t>(i), _bounds[i], layer);
    }
    // Done after the loop, since a build needs the current bounds of every collider and one build
    // covers any number of misplaced items.
    if (_grid.Stale()) _grid.Build(_bounds, _proxyLayers);
    _syncedPhase = _phase;
    _syncedInPhysicsStep = _context.time().InPhysicsStep();
    _changed = false;
}

RaycastHit PhysicsWorld::MakeHit(const Proxy& proxy, const glm::vec3& origin, const glm::vec3& direction,
                                 float distance, const glm::vec3& normal) const {
    RaycastHit hit;
    hit.collider.Reset(proxy.collider);
    hit.point = origin + direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, TriggerQuery triggers) {
    const float length = glm::length(direction);
    // The negated tests also refuse NaN; an infinite maxDistance passes. The caller's hit stays
    // untouched when false is returned.
    if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance >= 0.f) || mask == NoLayers) return false;
    EnsureSynced();
    const glm::vec3 dir = direction / length;
    float limit = maxDistance;
    int best = -1;
    float bestDistance = 0.f;
    glm::vec3 bestNormal(0.f);
    auto test = [&](uint32_t index) {
        const Proxy& p = _proxies[index];
        if (!Accepts(p, mask, triggers)) return;
        float d;
        glm::vec3 n;
        if (!p.shape.Raycast(origin, dir, limit, d, n)) return;
        // At equal distance the lower serial wins, so the result does not depend on the order of
        // the visits.
        if (best >= 0 && (d > bestDistance || (d == bestDistance && p.serial > _proxies[static_cast<size_t>(best)].serial)))
            return;
        best = static_cast<int>(index);
        bestDistance = d;
        bestNormal = n;
        // VisitRay holds a reference to this limit, so each nearer hit also shortens the walk
        // through the cells.
        limit = d;
    };
    // Large items come first: a hit on a floor may leave fewer cells to walk.
    _grid.VisitLarge(mask, test);
    _grid.VisitRay(origin, dir, limit, mask, test);
    if (best < 0) return false;
    hit = MakeHit(_proxies[static_cast<size_t>(best)], origin, dir, bestDistance, bestNormal);
    return true;
}

size_t PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                                float maxDistance, LayerMask mask, TriggerQuery triggers) {
    // Emptied before the checks, so a refused ray returns no old hits.
    hits.clear();
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance >= 0.f) || mask == NoLayers) return 0;
    EnsureSynced();
    const glm::vec3 dir = direction / length;
    std::vector<std::pair<uint64_t, RaycastHit>> found;
    auto test = [&](uint32_t index) {
        const Proxy& p = _proxies[index];
        if (!Accepts(p, mask, triggers)) return;
        float d;
        glm::vec3 n;
        if (p.shape.Raycast(origin, dir, maxDistance, d, n)) found.emplace_back(p.serial, MakeHit(p, origin, dir, d, n));
    };
    _grid.VisitLarge(mask, test);
    // The limit stays at maxDistance, because farther hits are wanted too.
    _grid.VisitRay(origin, dir, maxDistance, mask, test);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
    });
    for (auto& f : found) hits.push_back(std::move(f.second));
    return hits.size();
}

void PhysicsWorld::FindContacts() {
    _overlaps.clear();
    for (uint32_t ti : _triggers) {
        const Proxy& t = _proxies[ti];
        const Aabb& tBounds = _bounds[ti];
        auto consider = [&](uint32_t oi) {
            if (!tBounds.Overlaps(_bounds[oi])) return;
            const Proxy& o = _proxies[oi];
            // Triggers meet only solid colliders, and never their own object's.
            if (o.trigger || o.object == t.object || !t.shape.Overlaps(o.shape)) return;
            _overlaps.push_back({t.serial, o.serial, ti, oi});
        };
        _grid.VisitLarge(AllLayers, consider);
        const auto covered = [&t](float x0, float z0, float x1, float z1) { return t.shape.MayCoverColumn(x0, z0, x1, z1); };
        _grid.VisitBox(tBounds, covered, consider);
    }
    // UpdateContacts merges in order of trigger and then other serial, while the visits follow
    // slots and cells.
    std::sort(_overlaps.begin(), _overlaps.end());
}

void PhysicsWorld::DropLeftContacts() {
    if (_left.empty()) return;
    std::sort(_left.begin(), _left.end());
    const auto left = [this](uint64_t serial) { return std::binary_search(_left.begin(), _left.end(), serial); };
    // Erasing keeps the remaining contacts in order, which the merge relies on.
    std::erase_if(_contacts, [&](const Contact& c) { return left(c.trigger) || left(c.other); });
    _left.clear();
}

void PhysicsWorld::UpdateContacts() {
    DropLeftContacts();
    // Both lists are sorted: one merge tells standing, ended and new contacts apart.
    _nextContacts.clear();
    _exits.clear();
    _enters.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < _contacts.size() || j < _overlaps.size()) {
        // Example: contacts (1,4), (1,7) against overlaps (1,7), (2,3): (1,4) has no match and
        // exits, (1,7) stands, (2,3) enters. Once one list is used up, the rest of the other
        // follows.
        const bool oldFirst = j == _overlaps.size() ||
                              (i < _contacts.size() && (_contacts[i].trigger != _overlaps[j].trigger
                                                            ? _contacts[i].trigger < _overlaps[j].trigger
                                                            : _contacts[i].other < _overlaps[j].other));
        if (oldFirst) {
            _exits.push_back(std::move(_contacts[i++]));
        } else if (i == _contacts.size() || _contacts[i].trigger != _overlaps[j].trigger ||
                   _contacts[i].other != _overlaps[j].other) {
            const Overlap& o = _overlaps[j++];
            // The proxy indices hold only until a collider leaves, so they are turned into
            // references before any handler runs.
            Contact c{o.trigger, o.other, Ref<Collider>(_proxies[o.triggerProxy].collider),
                      Ref<Collider>(_proxies[o.otherProxy].collider)};
            _enters.push_back(c);
            _nextContacts.push_back(std::move(c));
        } else {
            _nextContacts.push_back(std::move(_contacts[i++]));
            ++j;
        }
    }
    _contacts.swap(_nextContacts);
}

void PhysicsWorld::OnPhysicsStep(float step) {
    const Rigidbody::Floor floor{_floorHeight, _gravity};
    bool moved = false;
    // The |= does not short-circuit, so every body is integrated even after one has moved.
    _bodies.ForEach([&](Rigidbody& body) { moved |= body.Integrate(step, floor); });

    // The pass belongs to the step's phase: it reuses the poses of the step's
    // first query unless bodies have moved since.
    if (moved) Sync();
    else EnsureSynced();
    FindContacts();
    UpdateContacts();

    // Everything is known before any handler runs, so handlers may switch
    // colliders, move or destroy objects freely.
    for (const Contact& c : _exits) Deliver(c, false);
    for (const Contact& c : _enters) Deliver(c, true);
    _exits.clear();
    _enters.clear();
    // Queries after the step belong to a new phase and see what the handlers moved.
    ++_phase;
}

void PhysicsWorld::Deliver(const Contact& contact, bool enter) {
    // A collider switched off by an earlier handler of this step takes part in nothing more.
    Collider* trigger = contact.triggerCollider.Get();
    Collider* other = contact.otherCollider.Get();
    if (!trigger || !other || !trigger->InWorld() || !other->InWorld()) return;
    DeliverTo(trigger->gameObject(), *other, enter);
    // Handlers of the first object may have destroyed either collider, so both references are
    // tested before the second object is reached.
    if (!contact.triggerCollider || !contact.otherCollider) return;
    DeliverTo(other->gameObject(), *trigger, enter);
}

void PhysicsWorld::DeliverTo(GameObject& object, Collider& other, bool enter) {
    const Ref<Collider> otherRef(&other);
    const Ref<GameObject> objectRef(&object);
    // By index: a handler may add components.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        if (!objectRef || !otherRef) return;
        Component& receiver = *object.Components()[i];
        // An earlier handler may have destroyed a component that is still listed.
        if (receiver.Destroyed()) continue;
        if (enter) receiver.DeliverTriggerEnter(other);
        else receiver.DeliverTriggerExit(other);
    }
}

}  // namespace engine
