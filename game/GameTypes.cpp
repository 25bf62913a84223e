#include "game/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/flow/EventManager.h"

void RegisterGameTypes(engine::data::TypeRegistry& registry) {
    registry.Register<EventManager>("EventManager");
}
