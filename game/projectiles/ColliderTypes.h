#pragma once

namespace engine::data {
class TypeRegistry;
}

// The collider types the level data names (arena walls, floor, enemy bodies).
// They are engine types; the loader's own list does not know them yet.
void RegisterColliderTypes(engine::data::TypeRegistry& registry);
