#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// The run's services (physics world, tween runner, preference store, ...),
// one per type, owned by the context and released in reverse order of
// registration.
class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services() { Clear(); }

    template <class T>
    T& Provide(std::unique_ptr<T> service) {
        T& ref = *service;
        const std::type_index key(typeid(T));
        Remove(key);
        _byType[key] = std::shared_ptr<void>(service.release(), [](void* p) { delete static_cast<T*>(p); });
        _order.push_back(key);
        return ref;
    }

    template <class T, class... A>
    T& Emplace(A&&... args) { return Provide(std::make_unique<T>(std::forward<A>(args)...)); }

    template <class T>
    T* Find() const {
        auto it = _byType.find(std::type_index(typeid(T)));
        return it == _byType.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    template <class T>
    T& Get() const {
        if (T* t = Find<T>()) return *t;
        throw std::logic_error(std::string("no service of type ") + typeid(T).name() + " is registered");
    }

    // A service's destructor may still look up the services registered
    // before it: each is taken out of the table before it is destroyed.
    void Clear() {
        while (!_order.empty()) {
            const std::type_index key = _order.back();
            _order.pop_back();
            Release(key);
        }
    }

private:
    void Remove(const std::type_index& key) {
        if (!_byType.contains(key)) return;
        std::erase(_order, key);
        Release(key);
    }

    void Release(const std::type_index& key) {
        auto it = _byType.find(key);
        if (it == _byType.end()) return;
        std::shared_ptr<void> doomed = std::move(it->second);
        _byType.erase(it);
        doomed.reset();
    }

    std::unordered_map<std::type_index, std::shared_ptr<void>> _byType;
    std::vector<std::type_index> _order;
};

}  // namespace engine
