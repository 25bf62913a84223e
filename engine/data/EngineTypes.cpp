#include "engine/data/EngineTypes.h"

#include "engine/data/TypeRegistry.h"

namespace engine::data {

void RegisterEngineTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine::data
