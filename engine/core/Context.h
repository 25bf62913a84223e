#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {

// One run of the engine: its clock, random source, trace, services, the
// loaded scene and the frame loop. Constructing a context makes it current
// until it is destroyed, so the static accessors of the game reach it; tests
// build their own and share nothing.
//
// A frame (Tick):
//   1. the clock advances (scaled and unscaled);
//   2. OnFrameStart of the frame systems (input);
//   3. first-frame steps of components not yet started;
//   4. fixed physics steps of 0.02 s fed by accumulated scaled time: the
//      components' OnPhysicsStep, then OnPhysicsStep of the frame systems;
//   5. per-frame steps, in the order the components were made;
//   6. timed routines whose wait is over;
//   7. OnLateFrame of the frame systems (tweens);
//   8. deferred destruction, then a requested scene load.
// Components made during a frame, physics steps included, start on the next.
class Context {
public:
    explicit Context(uint32_t seed = 0);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current();
    static Context* CurrentOrNull();

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Random& random() { return _random; }
    Trace& trace() { return _trace; }
    Services& services() { return _services; }

    // Objects of the loaded scene. A live object runs its lifecycle as it is
    // built; a dormant one waits for Awaken, so that a whole hierarchy can be
    // filled in and its dependencies delivered first.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateDormantObject(std::string name, Transform* parent = nullptr);
    void Awaken(GameObject& root);
    // Wakes several dormant roots as one: all of them belong to the scene
    // (and are seen by lookups) before the first creation step of any runs;
    // then their steps run root by root, in the order given.
    void Awaken(std::span<GameObject* const> roots);
    // Deferred to the end of the frame; the object's children go with it.
    void Destroy(GameObject& object);
    // Frees a dormant hierarchy at once (a load that failed half-way): none of
    // its steps has run, so none runs now.
    void DiscardDormant(GameObject& root);
    // Several at once, in one pass over the scene (a checked scene of many
    // roots); nothing is freed if any of them is awake.
    void DiscardDormant(std::span<GameObject* const> roots);

    // Scenes.
    void SetBuildList(std::vector<SceneDefinition> scenes) { _buildList = std::move(scenes); }
    int SceneCount() const { return static_cast<int>(_buildList.size()); }
    Scene& ActiveScene() { return *_scene; }
    int ActiveSceneIndex() const { return _scene->BuildIndex(); }
    // Replaces the loaded scene at the end of the frame; the last request of a
    // frame wins. Throws std::out_of_range for an index outside the list.
    void LoadScene(int index);
    // Loads at once; for start-up, outside any frame (std::logic_error inside one).
    void LoadSceneNow(int index);
    bool SceneLoadPending() const { return _pendingScene >= 0; }

    // The first component of type T on an active object of the loaded scene.
    // While a scene wakes this includes objects whose steps have not run yet.
    template <class T>
    T* FindFirstActive() const {
        for (const auto& o : _scene->Objects()) {
            if (o->DestroyRequested() || !o->Awake() || !o->ActiveInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Per-type cache of the scene singletons.
    Ref<Component>& SingletonSlot(std::type_index type) { return _singletons[type]; }

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // One frame of `unscaledDelta` seconds.
    void Tick(float unscaledDelta);

    // Routines; used by Component.
    void StartRoutine(Component& owner, const Routine& routine);
    void StopRoutine(const Routine& routine);
    void StopRoutinesOf(const Component& owner);
    size_t RunningRoutineCount() const;

private:
    friend class GameObject;
    friend class Component;

    GameObject& MakeObject(std::string name, Transform* parent, bool dormant);
    void Register(Component& component) { _frameOrder.push_back(&component); }
    void RunPhysicsSteps();
    void RunRoutines();
    void Resume(const std::shared_ptr<Routine::Frame>& frame);
    void DestroyPending();
    void DestroyNow(GameObject& object, bool traced);
    void UnloadScene();
    void ForgetDestroyed();

    Trace _trace;
    Time _time{_trace};
    Random _random;
    Services _services;
    std::vector<SceneDefinition> _buildList;
    std::unique_ptr<Scene> _scene;
    int _pendingScene = -1;
    uint64_t _nextId = 1;
    std::vector<Component*> _frameOrder;
    bool _inFrame = false;
    bool _forgetAtFrameEnd = false;
    std::vector<Ref<GameObject>> _pendingDestroy;
    std::vector<std::shared_ptr<Routine::Frame>> _routines;
    std::vector<FrameSystem*> _systems;
    std::unordered_map<std::type_index, Ref<Component>> _singletons;
};

}  // namespace engine
