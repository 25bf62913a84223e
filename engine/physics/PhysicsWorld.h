#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SlotList.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Context;
class GameObject;
class Rigidbody;

// The physics of one context: the enabled colliders and rigid bodies, the
// layer names, the floor, ray tests and trigger contacts. It is a service of
// the context, made by the first collider or body that needs it, and a frame
// system: each physics step it moves the bodies, then finds trigger contacts
// and reports the ones that began or ended.
//
// Ray tests see colliders where they stood when the current phase of the
// frame began (frame start, each physics step, the per-frame steps); a
// collider switched on or off or reshaped is seen at once. Outside a frame
// every test sees the current poses. SyncTransforms() makes moves made
// within a phase visible at once.
//
// Bringing the poses up to date costs a look at each collider's transforms
// and work only for the ones that moved (their change stamps), or that were
// reshaped, relayered or are new. Joining and leaving take constant time.
class PhysicsWorld final : public FrameSystem {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    // The context's world, made and registered on first use.
    static PhysicsWorld& Of(Context& context);

    explicit PhysicsWorld(Context& context);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsLayers& Layers() { return _layers; }
    const PhysicsLayers& Layers() const { return _layers; }

    // The ground plane bodies rest on: y = 0 unless set.
    float FloorHeight() const { return _floorHeight; }
    void SetFloorHeight(float height);
    const glm::vec3& Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);
    float CellSize() const { return _grid.CellSize(); }
    // Side of the broadphase cells; a few times the width of a typical moving collider suits.
    void SetCellSize(float size);

    // The nearest collider on `mask` within `maxDistance` along the ray; the
    // direction is normalised here and a zero direction hits nothing. A ray
    // starting inside a collider hits it at distance 0 with the normal facing
    // back along the ray. Equal distances go to the collider enabled first.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = Unlimited,
                 LayerMask mask = AllLayers, TriggerQuery triggers = TriggerQuery::Ignore);
    // Every collider the ray meets, nearest first, one hit each; returns the count.
    size_t RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                      float maxDistance = Unlimited, LayerMask mask = AllLayers,
                      TriggerQuery triggers = TriggerQuery::Ignore);

    void SyncTransforms();

    size_t ColliderCount() const { return _colliders.size(); }
    size_t BodyCount() const { return _bodies.Count(); }
    // Trigger contacts found by the last physics step and still standing.
    size_t ContactCount() const;

    void OnFrameStart() override;
    void OnPhysicsStep(float step) override;
    void OnLateFrame() override;

    // Called by the components' enable and disable steps.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A collider's size, centre or trigger flag changed.
    void ShapeChanged(Collider& collider);

private:
    struct Proxy {
        WorldShape shape;
        Collider* collider;
        const GameObject* object;
        uint64_t serial;
        LayerMask layer;
        bool trigger;
    };
    struct Contact {
        uint64_t trigger;
        uint64_t other;
        Ref<Collider> triggerCollider;
        Ref<Collider> otherCollider;
    };
    // A contact found by this step's pass, before it is matched with the
    // standing ones.
    struct Overlap {
        uint64_t trigger;
        uint64_t other;
        uint32_t triggerProxy;
        uint32_t otherProxy;
        bool operator<(const Overlap& o) const { return trigger != o.trigger ? trigger < o.trigger : other < o.other; }
    };

    void EnsureSynced();
    void Sync();
    void SetTrigger(size_t slot, bool trigger);
    // Ends the standing contacts of the colliders that left the world.
    void DropLeftContacts();
    void FindContacts();
    void UpdateContacts();
    void Deliver(const Contact& contact, bool enter);
    static void DeliverTo(GameObject& object, Collider& other, bool enter);
    static bool Accepts(const Proxy& proxy, LayerMask mask, TriggerQuery triggers) {
        return (proxy.layer & mask) != 0 && (triggers == TriggerQuery::Collide || !proxy.trigger);
    }
    RaycastHit MakeHit(const Proxy& proxy, const glm::vec3& origin, const glm::vec3& direction, float distance,
                       const glm::vec3& normal) const;

    Context& _context;
    PhysicsLayers _layers;
    float _floorHeight = 0.f;
    glm::vec3 _gravity{0.f, -9.81f, 0.f};

    // A collider's slot is its index here and in the synced state; one that
    // leaves is replaced by the last.
    std::vector<Ref<Collider>> _colliders;
    SlotList<Rigidbody> _bodies;  // in the order they were enabled
    uint64_t _nextSerial = 1;

    // The synced state the queries read, one entry per slot.
    std::vector<Proxy> _proxies;
    std::vector<Aabb> _bounds;
    // Each shape less its transform's world position: a collider that has only
    // been moved since is placed by adding its new position, without the
    // whole transform.
    std::vector<WorldShape> _offsetShapes;
    std::vector<LayerMask> _proxyLayers;
    // Set for a new or reshaped collider: its proxy is out of date whether it moved or not.
    std::vector<uint8_t> _reshaped;
    // The slots of the triggers, and each slot's place among them (-1 for a solid).
    std::vector<uint32_t> _triggers;
    std::vector<int> _triggerAt;
    BroadphaseGrid _grid;
    // The transforms' change clock at the last sync.
    uint64_t _syncClock = 0;
    uint64_t _phase = 0;
    uint64_t _syncedPhase = 0;
    bool _syncedInPhysicsStep = false;
    bool _changed = true;
    bool _inFrame = false;

    // Sorted by (trigger, other) serial numbers.
    std::vector<Contact> _contacts;
    // Serial numbers of colliders that left since the last contact pass.
    std::vector<uint64_t> _left;
    std::vector<Contact> _nextContacts;
    std::vector<Overlap> _overlaps;
    std::vector<Contact> _exits;
    std::vector<Contact> _enters;
};

}  // namespace engine
