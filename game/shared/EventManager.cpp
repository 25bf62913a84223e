/*
 * Routes an event to the listeners stored under its kind in the scene's bus. Adding creates the
 * kind's entry when needed, while removing and triggering just look it up and add no entry.
 */
#include "game/shared/EventManager.h"

void EventManager::AddListener(CustomEventType type, const EventListener& listener) {
    EventManager* bus = Instance();
    if (!bus) return;
    bus->eventDictionary[type].AddListener(listener);
}

void EventManager::RemoveListener(CustomEventType type, const EventListener& listener) {
    EventManager* bus = Instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(type);
    if (it != bus->eventDictionary.end()) it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(CustomEventType type, const EventParams* param) {
    EventManager* bus = Instance();
    if (!bus) return;
    engine::Trace& trace = bus->context().trace();
    // Traced before the listeners run, so events they raise in turn appear after this one.
    if (trace.Enabled()) trace.Emit(std::string("Bus.") + std::string(EnumName(type)), &bus->gameObject(), nlohmann::json::array());
    auto it = bus->eventDictionary.find(type);
    if (it != bus->eventDictionary.end()) it->second.Invoke(param);
}
