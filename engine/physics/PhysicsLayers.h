#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of physics layers, one bit per layer index.
using LayerMask = uint32_t;
constexpr LayerMask AllLayers = 0xFFFFFFFFu;
constexpr LayerMask NoLayers = 0u;

// The names of the 32 physics layers. An object's layer is its
// GameObject::Layer(); masks select layers for ray tests.
class PhysicsLayers {
public:
    static constexpr int Count = 32;

    // Layer 0 starts named "Default"; the others start unnamed.
    PhysicsLayers();

    // Throws std::out_of_range for an index outside 0..31 and
    // std::invalid_argument when another layer already has the name. An empty
    // name clears the layer's name.
    void SetName(int index, std::string name);
    // Empty for an unnamed layer or an index outside 0..31.
    const std::string& NameOf(int index) const;
    // -1 for a name no layer has.
    int IndexOf(std::string_view name) const;

    // The mask of the named layers; throws std::invalid_argument naming the
    // first unknown name, since a misspelt layer would silently hit nothing.
    LayerMask MaskOf(std::initializer_list<std::string_view> names) const;

    // The bit of one layer index; 0 for an index outside 0..31, so an object
    // on such a layer matches no mask.
    static constexpr LayerMask Bit(int index) {
        return index >= 0 && index < Count ? (LayerMask{1} << index) : NoLayers;
    }

private:
    std::array<std::string, Count> _names;
};

}  // namespace engine
