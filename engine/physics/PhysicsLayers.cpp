/*
 * Maps layer names to indices and bits by searching a fixed array, in which a name belongs to at
 * most one layer.
 */
#include "engine/physics/PhysicsLayers.h"

#include <stdexcept>

namespace engine {

PhysicsLayers::PhysicsLayers() { _names[0] = "Default"; }

void PhysicsLayers::SetName(int index, std::string name) {
    if (index < 0 || index >= Count)
        throw std::out_of_range("physics layer " + std::to_string(index) + " is outside 0.." + std::to_string(Count - 1));
    // Any number of layers may be unnamed, so an empty name skips the duplicate check.
    if (!name.empty()) {
        const int existing = IndexOf(name);
        if (existing >= 0 && existing != index)
            throw std::invalid_argument("physics layer name '" + name + "' is already used by layer " +
                                        std::to_string(existing));
    }
    _names[static_cast<size_t>(index)] = std::move(name);
}

const std::string& PhysicsLayers::NameOf(int index) const {
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    return index >= 0 && index < Count ? _names[static_cast<size_t>(index)] : none;
}

int PhysicsLayers::IndexOf(std::string_view name) const {
    // Without this test an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (_names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

LayerMask PhysicsLayers::MaskOf(std::initializer_list<std::string_view> names) const {
    LayerMask mask = NoLayers;
    for (std::string_view name : names) {
        const int index = IndexOf(name);
        if (index < 0) throw std::invalid_argument("no physics layer is named '" + std::string(name) + "'");
        // Layers 0 and 3 give 1 | 8 = 9.
        mask |= Bit(index);
    }
    return mask;
}

}  // namespace engine
