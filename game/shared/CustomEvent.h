#pragma once
#include <any>
#include <map>
#include <string>

#include "engine/core/Callback.h"

// The optional payload of a bus event. Every raise in the game passes none.
using EventParams = std::map<std::string, std::any>;
using EventListener = engine::Listener<const EventParams*>;

// The listeners of one event kind, called in order of registration.
class CustomEvent {
public:
    void AddListener(const EventListener& listener) { _listeners.Add(listener); }
    // Drops every registration with the listener's receiver and handler.
    void RemoveListener(const EventListener& listener) { _listeners.Remove(listener); }
    void Invoke(const EventParams* param) { _listeners.Invoke(param); }
    size_t ListenerCount() const { return _listeners.Count(); }

private:
    engine::ListenerList<const EventParams*> _listeners;
};
