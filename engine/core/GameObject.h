#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Context;
class Scene;

// A scene object: a name, a unique id, a physics layer, an active flag, a
// place in the hierarchy (through its transform) and its components.
// Objects are made and destroyed by the Context; destruction is deferred to
// the end of the frame.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    uint64_t Id() const { return _id; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Runs the enable or disable steps of every component below, inside the call.
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    GameObject* Parent() const;
    Context& context() const { return _context; }
    Scene& scene() const { return *_scene; }

    // False until the object's construction is finished (see Context::Awaken);
    // until then adding components runs no lifecycle step. A woken scene's
    // objects are all awake before the first of their steps runs.
    bool Awake() const { return !_dormant; }
    bool DestroyRequested() const { return _destroyRequested; }
    const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return _life; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    // For loaders that know a component's type only at run time.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }

    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents<T>(out);
        for (Transform* child : _transform.Children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }

    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Context;
    friend class Transform;
    GameObject(Context& context, Scene& scene, std::string name, uint64_t id, bool dormant);

    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyActivityChanged(bool wasActive);
    void RunActivation();
    void RunDeactivation();

    Context& _context;
    Scene* _scene;
    std::string _name;
    uint64_t _id;
    int _layer = 0;
    bool _activeSelf = true;
    bool _dormant;
    bool _destroyRequested = false;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

}  // namespace engine
