#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Primitive.h"

// A triangle mesh on the CPU: positions with unit normals, indexed.
struct Geometry {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    // The unit shapes of engine::Primitive: every one fits the box of side 1
    // about its origin.
    static Geometry Of(engine::Primitive primitive);
    // A capsule of diameter 1 and total height `height` (at least 1) along
    // y: drawn scaled so that its caps stay round.
    static Geometry Capsule(float height);
    // A flat disc of diameter 1 on the ground, facing +y: shadows and zones.
    static Geometry Disc();

private:
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& n);
    uint16_t Add(const glm::vec3& position, const glm::vec3& normal);
};
