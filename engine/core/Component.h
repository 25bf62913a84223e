#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Context;

// Behaviour attached to a scene object. The engine runs its steps:
//   OnCreate       once, when its object is first active in the hierarchy;
//   OnEnable       whenever it becomes enabled while its object is active;
//   OnDisable      whenever either stops (and before destruction);
//   OnFirstFrame   once, before its first OnFrame, while enabled;
//   OnFrame        once per frame, OnPhysicsStep once per physics step, while
//                  enabled and active;
//   OnDestroy      once, when its object is destroyed (only if created).
// Trigger contacts arrive through OnTriggerEnter/OnTriggerExit while enabled.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    // False only while the component is being built, before it joins an object.
    bool Attached() const { return _gameObject != nullptr; }
    Transform& transform() const;
    Context& context() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _enabledState; }
    bool Created() const { return _created; }
    bool Destroyed() const { return !_life->alive; }

    // The type's name for traces, data files and messages.
    virtual std::string_view TypeName() const;

    const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return _life; }

    // Runs the routine's first step now; it then resumes each frame its wait
    // is over. Does nothing for a routine that has already started or when the
    // object is inactive. Disabling the component leaves it running;
    // deactivating or destroying the object stops it.
    void StartRoutine(const Routine& routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Trigger delivery, called by the physics layer.
    void DeliverTriggerEnter(Component& other) { if (_enabledState) OnTriggerEnter(other); }
    void DeliverTriggerExit(Component& other) { if (_enabledState) OnTriggerExit(other); }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Component& /*other*/) {}
    virtual void OnTriggerExit(Component& /*other*/) {}

private:
    friend class GameObject;
    friend class Context;

    void RunCreate();
    void RunEnable();
    void RunDisable();

    GameObject* _gameObject = nullptr;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
    bool _enabled = true;
    bool _enabledState = false;
    bool _created = false;
    bool _started = false;
    // Entries of the context's routine list this component owns, so that
    // stopping the routines of one that has none skips the list.
    uint32_t _listedRoutines = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
}  // namespace engine
