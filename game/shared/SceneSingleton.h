#pragma once
#include <typeindex>

#include "engine/core/Context.h"

// Base of the components a level scene holds exactly one of. Instance finds
// the scene's one T and keeps it until it is destroyed (the cache lives in the
// current engine context, so every run and every test has its own).
// While the scene wakes, Instance may find a T whose own steps have not run
// yet, wherever it stands in the file: a T must be usable from construction.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        engine::Context* context = engine::Context::CurrentOrNull();
        if (!context) return nullptr;
        engine::Ref<engine::Component>& instance = context->SingletonSlot(std::type_index(typeid(T)));
        if (engine::Component* cached = instance.Get()) return static_cast<T*>(cached);
        T* found = context->FindFirstActive<T>();
        instance.Reset(found);
        return found;
    }
};
