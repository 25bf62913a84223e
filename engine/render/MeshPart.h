#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/render/Primitive.h"

namespace engine {

// One piece of a compound mesh: a primitive placed in the mesh's local space
// and drawn with one of the renderer's materials.
struct MeshPart {
    std::string name;
    Primitive primitive = Primitive::Box;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    // Index into the renderer's materials; an index past the end draws with
    // the last material.
    int material = 0;

    // Mesh space from part space: scale, then rotation, then position.
    glm::mat4 LocalMatrix() const;

    template <class B>
    static void Describe(B& b) {
        b.Field("name", &MeshPart::name);
        b.Field("primitive", &MeshPart::primitive);
        b.Field("position", &MeshPart::position);
        b.Field("rotation", &MeshPart::rotation);
        b.Field("scale", &MeshPart::scale);
        b.Field("material", &MeshPart::material);
    }
};

}  // namespace engine
