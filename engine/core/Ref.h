#pragma once
#include <memory>

namespace engine {

// Shared by an object or component and every reference to it; cleared when
// the target is destroyed so that references read as absent afterwards.
struct LifeToken {
    bool alive = true;
};

// A weak reference to a scene object or a component. It never keeps its target
// alive and reads as null once the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(U* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : _target(other.RawUnchecked()), _token(other.Token()) {}

    template <class U>
    void Reset(U* target) {
        _target = target;
        _token = target ? target->LifeTokenPtr() : nullptr;
    }

    T* Get() const { return (_token && _token->alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // For engine plumbing (remapping, conversion); game code uses Get().
    T* RawUnchecked() const { return _target; }
    const std::shared_ptr<LifeToken>& Token() const { return _token; }

private:
    T* _target = nullptr;
    std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
