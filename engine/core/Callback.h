#pragma once
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TraceArgs.h"

namespace engine {

class Component;

// Identity of a handler (the bytes of a member-function pointer), so a freshly
// built listener with the same receiver and handler matches the registered one.
struct HandlerKey {
    std::array<unsigned char, 16> bytes{};
    bool operator==(const HandlerKey&) const = default;
};

// A receiver bound to one of its handlers. Listeners bound to a scene object or
// component are skipped once that target is destroyed.
template <class... Args>
class Listener {
public:
    Listener() = default;

    template <class R>
    static Listener Bind(R* receiver, void (R::*handler)(Args...)) {
        static_assert(sizeof(handler) <= sizeof(HandlerKey::bytes));
        Listener l;
        l._receiver = receiver;
        std::memcpy(l._key.bytes.data(), &handler, sizeof(handler));
        l._thunk = [](void* r, const HandlerKey& key, Args... args) {
            void (R::*h)(Args...);
            std::memcpy(&h, key.bytes.data(), sizeof(h));
            (static_cast<R*>(r)->*h)(args...);
        };
        if constexpr (requires { receiver->LifeTokenPtr(); }) l._life = receiver->LifeTokenPtr();
        return l;
    }

    bool SameAs(const Listener& other) const { return _receiver == other._receiver && _key == other._key; }
    bool Empty() const { return _thunk == nullptr; }
    bool ReceiverAlive() const { return !_life || _life->alive; }
    void Invoke(Args... args) const { _thunk(_receiver, _key, args...); }

private:
    void* _receiver = nullptr;
    HandlerKey _key;
    void (*_thunk)(void*, const HandlerKey&, Args...) = nullptr;
    std::shared_ptr<LifeToken> _life;
};

// A multicast list of listeners, called synchronously in subscription order.
// Mutation during a raise: a listener added during a raise is first called by
// the next raise; a listener removed during a raise is not called if it has not
// been reached yet. Raising allocates nothing.
template <class... Args>
class ListenerList {
public:
    void Add(const Listener<Args...>& listener) { _listeners.push_back(listener); }

    template <class R>
    void Add(R* receiver, void (R::*handler)(Args...)) { Add(Listener<Args...>::Bind(receiver, handler)); }

    // Drops every registration with the same receiver and handler.
    void Remove(const Listener<Args...>& listener) {
        for (auto& l : _listeners) {
            if (!l.Empty() && l.SameAs(listener)) {
                l = Listener<Args...>{};
                _holes = true;
            }
        }
        Compact();
    }

    template <class R>
    void Remove(R* receiver, void (R::*handler)(Args...)) { Remove(Listener<Args...>::Bind(receiver, handler)); }

    void Invoke(Args... args) {
        ++_depth;
        const size_t count = _listeners.size();
        for (size_t i = 0; i < count; ++i) {
            // Copy out: a handler may add listeners and reallocate the list.
            const Listener<Args...> l = _listeners[i];
            if (!l.Empty() && l.ReceiverAlive()) l.Invoke(args...);
        }
        --_depth;
        Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (const auto& l : _listeners) n += l.Empty() ? 0 : 1;
        return n;
    }

    void Clear() {
        for (auto& l : _listeners) l = Listener<Args...>{};
        _holes = true;
        Compact();
    }

private:
    void Compact() {
        if (_depth > 0 || !_holes) return;
        std::erase_if(_listeners, [](const Listener<Args...>& l) { return l.Empty(); });
        _holes = false;
    }

    std::vector<Listener<Args...>> _listeners;
    int _depth = 0;
    bool _holes = false;
};

namespace detail {
void TraceCallback(const Component* owner, const char* name, TraceArgList&& args);
bool TraceEnabled(const Component* owner);
}  // namespace detail

// A named notification a component raises (a callback with zero or one
// argument). Each raise is written to the trace as <ComponentType>.<Name>.
template <class... Args>
class Callback {
public:
    Callback(const Component* owner, const char* name) : _owner(owner), _name(name) {}
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;

    template <class R>
    void Subscribe(R* receiver, void (R::*handler)(Args...)) { _listeners.Add(receiver, handler); }
    template <class R>
    void Unsubscribe(R* receiver, void (R::*handler)(Args...)) { _listeners.Remove(receiver, handler); }
    void Subscribe(const Listener<Args...>& l) { _listeners.Add(l); }
    void Unsubscribe(const Listener<Args...>& l) { _listeners.Remove(l); }

    void Raise(Args... args) {
        if (detail::TraceEnabled(_owner)) detail::TraceCallback(_owner, _name, MakeTraceArgs(args...));
        _listeners.Invoke(args...);
    }

    size_t SubscriberCount() const { return _listeners.Count(); }
    const char* Name() const { return _name; }

private:
    const Component* _owner;
    const char* _name;
    ListenerList<Args...> _listeners;
};

}  // namespace engine
