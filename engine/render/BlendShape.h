#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

// A named deformation of a compound mesh, such as a bow drawn open or a lid
// lifted: the pose change of some of its parts at weight 100. At weight w
// each named part moves by w/100 of its offset and turns by w/100 of its
// rotation (spherically interpolated) about its pivot.
struct BlendShape {
    struct PartOffset {
        // The part it moves, by name; the empty name is the single part of a
        // mesh made of one primitive.
        std::string part;
        // Added to the part's position, in mesh space.
        glm::vec3 position{0.f};
        // Turned in mesh space, before the part's own rotation.
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        // Where the turn happens, relative to the part's position in mesh
        // space: (0, 0, 0) turns the part about its own centre, an offset to
        // an edge turns it like a hinge.
        glm::vec3 pivot{0.f};

        template <class B>
        static void Describe(B& b) {
            b.Field("part", &PartOffset::part);
            b.Field("position", &PartOffset::position);
            b.Field("rotation", &PartOffset::rotation);
            b.Field("pivot", &PartOffset::pivot);
        }
    };

    std::string name;
    std::vector<PartOffset> offsets;

    template <class B>
    static void Describe(B& b) {
        b.Field("name", &BlendShape::name);
        b.Field("offsets", &BlendShape::offsets);
    }
};

}  // namespace engine
