#pragma once

namespace engine::data {
class TypeRegistry;
}

// Makes every component and asset type of the game known to the level data.
void RegisterGameTypes(engine::data::TypeRegistry& registry);
