#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/BlendShape.h"
#include "engine/render/MeshPart.h"

// The renderer's own compound models, by name: the arena, walls, ballista,
// arrows, six kinds of enemy, coins, the chest, satellites and ground zones,
// each made of primitives with a palette. A mesh renderer that names one of
// them and has no parts of its own is drawn with it; its blend shapes name the
// model's parts (the ballista's "BowLeft", "BowRight" and "String", the
// chest's "Lid").
struct Model {
    struct Paint {
        glm::vec4 color{1.f};
        glm::vec3 emission{0.f};
    };
    std::vector<engine::MeshPart> parts;
    // Indexed by MeshPart::material.
    std::vector<Paint> palette;
    // Whether the model stands on the ground and casts a contact shadow.
    bool castsShadow = true;
};

// A whole-model pose from an animation state: a transform of the model and
// turns of its limbs ("LegLeft", "LegRight", "ArmLeft", "ArmRight").
struct ModelPose {
    glm::mat4 body{1.f};
    std::vector<engine::MeshPart> parts;
};

class ModelLibrary {
public:
    ModelLibrary();

    // Null for a name it does not know.
    const Model* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Poses limbs and body for an animation state, by the words its name holds
    // (walk or run, attack, hit, die or death, celebrate or win or dance) at a
    // clip phase 0..1. Any other state is the rest pose.
    static ModelPose Pose(const std::vector<engine::MeshPart>& parts, std::string_view state, float phase);

private:
    struct Entry {
        std::string name;
        Model model;
    };
    std::vector<Entry> _models;
};
