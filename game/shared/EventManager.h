#pragma once
#include <map>

#include "game/shared/CustomEvent.h"
#include "game/shared/CustomEventType.h"
#include "game/shared/SceneSingleton.h"

// The level's event bus: a table of event kinds to their listeners, reached
// through static operations. Without an EventManager in the scene every
// operation does nothing.
class EventManager : public SceneSingleton<EventManager> {
public:
    static void AddListener(CustomEventType type, const EventListener& listener);
    static void RemoveListener(CustomEventType type, const EventListener& listener);
    static void TriggerEvent(CustomEventType type, const EventParams* param = nullptr);

    template <class R>
    static void AddListener(CustomEventType type, R* receiver, void (R::*handler)(const EventParams*)) {
        AddListener(type, EventListener::Bind(receiver, handler));
    }
    template <class R>
    static void RemoveListener(CustomEventType type, R* receiver, void (R::*handler)(const EventParams*)) {
        RemoveListener(type, EventListener::Bind(receiver, handler));
    }

    const std::map<CustomEventType, CustomEvent>& EventDictionary() const { return eventDictionary; }

private:
    // Ready from construction: listeners of a scene may register before the
    // bus's own steps have run.
    std::map<CustomEventType, CustomEvent> eventDictionary;
};
