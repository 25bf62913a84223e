#pragma once
#include <array>
#include <utility>

namespace engine {

// The shapes the renderer can draw without a model, each of unit size centred
// on its origin: a box of side 1, a sphere of diameter 1, a cylinder, capsule
// and cone of diameter 1 and height 1 along y (the cone's tip up), a plane of
// 1 x 1 on the ground (facing +y) and a quad of 1 x 1 facing -z (towards a
// camera that looks along +z).
enum class Primitive { Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad };

constexpr std::array<std::pair<Primitive, const char*>, 7> EnumEntries(Primitive) {
    return {{{Primitive::Box, "Box"},
             {Primitive::Sphere, "Sphere"},
             {Primitive::Cylinder, "Cylinder"},
             {Primitive::Capsule, "Capsule"},
             {Primitive::Cone, "Cone"},
             {Primitive::Plane, "Plane"},
             {Primitive::Quad, "Quad"}}};
}

}  // namespace engine
