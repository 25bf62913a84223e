/*
 * Passes a kind's event type to the bus without a payload.
 */
#include "game/powerups/PowerUp.h"

#include "game/flow/EventManager.h"

void PowerUp::Raise(CustomEventType type) { EventManager::TriggerEvent(type); }
