/*
 * Passes a power-up's choice to the event bus without a payload.
 */
#include "game/powerups/PowerUp.h"

#include "game/shared/EventManager.h"

void PowerUp::Raise(CustomEventType type) { EventManager::TriggerEvent(type); }
