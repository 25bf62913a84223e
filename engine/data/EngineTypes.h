#pragma once

namespace engine::data {

class TypeRegistry;

// Makes the engine's own component and asset types (colliders, bodies,
// agents, animators, renderers, cameras, UI elements, materials, controllers)
// known to the level data.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine::data
