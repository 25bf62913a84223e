/*
 * Takes components through create, enable and disable as the effective activity of their object
 * changes. A change to the object's own flag compares activity before and after it, and a real
 * transition walks the object's components first and then its children. Component code runs inside
 * these walks and may alter the hierarchy, so the walks test the state again as they go.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Context.h"

namespace engine {

GameObject::GameObject(Context& context, Scene& scene, std::string name, uint64_t id, bool dormant)
    : _context(context), _scene(&scene), _name(std::move(name)), _id(id), _dormant(dormant) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Parent() const {
    Transform* p = _transform.Parent();
    return p ? &p->gameObject() : nullptr;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->Parent())
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // only the flag changes and no step runs.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    OnHierarchyActivityChanged(wasActive);
}

void GameObject::OnHierarchyActivityChanged(bool wasActive) {
    if (_dormant || !_life->alive) return;
    const bool now = ActiveInHierarchy();
    if (!wasActive && now) RunActivation();
    else if (wasActive && !now) RunDeactivation();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    _context.Register(c);
    if (_dormant || !ActiveInHierarchy()) return;
    c.RunCreate();
    // RunCreate may have changed any of these, so they are tested after it.
    if (c._enabled && !c._enabledState && ActiveInHierarchy() && c._life->alive) c.RunEnable();
}

void GameObject::RunActivation() {
    // Handlers may switch things on and off as we go: every step re-checks.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!ActiveInHierarchy()) return;
        // Indexing survives a handler adding a component: the vector may reallocate, but the
        // component stays where it is on the heap.
        Component& c = *_components[i];
        if (!c._created) c.RunCreate();
        if (c._enabled && !c._enabledState && ActiveInHierarchy()) c.RunEnable();
    }
    // Iterates over a copy because steps may reparent children. The Parent() test below then skips
    // a child that has moved away.
    const std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) {
        if (!ActiveInHierarchy()) return;
        GameObject& o = child->gameObject();
        if (o._activeSelf && o._life->alive && o.Parent() == this) o.RunActivation();
    }
}

void GameObject::RunDeactivation() {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c._enabledState) c.RunDisable();
        // Outside the test above, so it also covers a component that was already disabled.
        _context.StopRoutinesOf(c);
    }
    const std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) {
        GameObject& o = child->gameObject();
        if (o._life->alive && o.Parent() == this) o.RunDeactivation();
    }
}

}  // namespace engine
