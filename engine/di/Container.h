#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::di {

// No identifier: the binding of a type that has only one.
inline constexpr int NoId = -1;

// A dependency the container cannot satisfy.
class BindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Extra values handed to one injection (a factory's create argument): they
// fill parameters of their type before the container's bindings are asked.
class InjectArgs {
public:
    template <class T>
    InjectArgs& Add(T* value) {
        _values.push_back({std::type_index(typeid(T)), value});
        return *this;
    }
    template <class T>
    T* Find() const {
        for (const auto& [type, value] : _values)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(value);
        return nullptr;
    }

private:
    std::vector<std::pair<std::type_index, void*>> _values;
};

// The level's dependency container: single objects bound by type, and
// objects (factories) bound by type and identifier. Bound components are held
// weakly; bound plain objects (factories) are owned by the container.
class Container {
public:
    template <class T>
    void Bind(T* instance, int id = NoId) {
        Entry e;
        e.object = instance;
        if constexpr (requires { instance->LifeTokenPtr(); }) e.life = instance ? instance->LifeTokenPtr() : nullptr;
        _bindings[Key{std::type_index(typeid(T)), id}] = std::move(e);
    }

    template <class T>
    T& BindOwned(std::unique_ptr<T> instance, int id = NoId) {
        T& ref = *instance;
        Entry e;
        e.object = instance.get();
        e.owned = std::shared_ptr<void>(instance.release(), [](void* p) { delete static_cast<T*>(p); });
        _bindings[Key{std::type_index(typeid(T)), id}] = std::move(e);
        return ref;
    }

    // The bound object, or null when there is no binding (or its component is gone).
    template <class T>
    T* TryResolve(int id = NoId) const {
        auto it = _bindings.find(Key{std::type_index(typeid(T)), id});
        if (it == _bindings.end()) return nullptr;
        if (it->second.life && !it->second.life->alive) return nullptr;
        return static_cast<T*>(it->second.object);
    }

    template <class T>
    bool Has(int id = NoId) const { return TryResolve<T>(id) != nullptr; }

    size_t BindingCount() const { return _bindings.size(); }

private:
    struct Key {
        std::type_index type;
        int id;
        bool operator<(const Key& o) const { return type != o.type ? type < o.type : id < o.id; }
    };
    struct Entry {
        void* object = nullptr;
        std::shared_ptr<LifeToken> life;
        std::shared_ptr<void> owned;
    };
    std::map<Key, Entry> _bindings;
};

}  // namespace engine::di
