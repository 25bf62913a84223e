/*
 * Builds the meshes of the primitive shapes as vertices with normals and 16-bit triangle indices.
 * Flat shapes are made of quads; round ones give a profile, which Revolve turns about the y axis,
 * and Cap adds flat ends. These helpers append to the geometry they get and count indices from the
 * vertices already there, so several parts can share one mesh. Shapes are centred on the origin
 * and 1 across, except that a capsule may be taller.
 */
#include "app/renderer/Geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {

// Steps around the axis, and from pole to pole. A sphere has 13 rows of 25 vertices, 325 in all,
// well within 16-bit indices.
constexpr int Segments = 24;
constexpr int Rings = 12;

}  // namespace

// The returned index wraps beyond 65535, which bounds the vertices of one geometry.
uint16_t Geometry::Add(const glm::vec3& position, const glm::vec3& normal) {
    vertices.push_back({position, normal});
    return static_cast<uint16_t>(vertices.size() - 1);
}

// Corners go around the edge in order and are split into a-b-c and a-c-d. Each quad has four
// vertices of its own, so neighbouring faces keep separate normals and a hard edge; a box takes 24
// vertices and 36 indices.
void Geometry::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec3& n) {
    const uint16_t i = Add(a, n);
    Add(b, n);
    Add(c, n);
    Add(d, n);
    indices.insert(indices.end(), {i, uint16_t(i + 1), uint16_t(i + 2), i, uint16_t(i + 2), uint16_t(i + 3)});
}

namespace {

// A surface of revolution about y through a profile of (radius, height,
// normal radius, normal height) points, from the bottom up.
struct ProfilePoint {
    float radius, height;
    glm::vec2 normal;
};

void Revolve(Geometry& g, const std::vector<ProfilePoint>& profile) {
    const auto base = static_cast<uint16_t>(g.vertices.size());
    for (const ProfilePoint& p : profile) {
        // The last vertex of a row repeats the place of the first, so the strip closes without
        // wrapping the index.
        for (int s = 0; s <= Segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / Segments;
            const float c = std::cos(a), sn = std::sin(a);
            // The tiny offset keeps normalize from dividing by zero.
            g.vertices.push_back({{p.radius * c, p.height, p.radius * sn},
                                  glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * sn) + 1e-6f)});
        }
    }
    const int row = Segments + 1;
    // Joins each row to the one above. With base 0, the first cell gives 0, 25, 1 and 1, 25, 26.
    // Adding 1 to r rather than subtracting from the unsigned size keeps an empty profile from
    // underflowing; fewer than two points give no triangles.
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < Segments; ++s) {
            const auto i0 = static_cast<uint16_t>(base + r * row + s);
            const auto i1 = static_cast<uint16_t>(i0 + 1);
            const auto i2 = static_cast<uint16_t>(i0 + row);
            const auto i3 = static_cast<uint16_t>(i2 + 1);
            g.indices.insert(g.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    }
}

// The rim gets its own vertices even where a side already has some there, since the cap's normal
// points along y and the side's does not.
void Cap(Geometry& g, float radius, float height, float facing) {
    const auto centre = static_cast<uint16_t>(g.vertices.size());
    g.vertices.push_back({{0.f, height, 0.f}, {0.f, facing, 0.f}});
    for (int s = 0; s <= Segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / Segments;
        g.vertices.push_back({{radius * std::cos(a), height, radius * std::sin(a)}, {0.f, facing, 0.f}});
    }
    for (int s = 0; s < Segments; ++s)
        g.indices.insert(g.indices.end(), {centre, uint16_t(centre + 1 + s), uint16_t(centre + 2 + s)});
}

// Appends 7 points of a radius 0.5 arc between two elevations, bottom first, as Revolve expects.
// The unit direction serves as the normal too.
void Hemisphere(std::vector<ProfilePoint>& profile, float centreHeight, float from, float to) {
    for (int r = 0; r <= Rings / 2; ++r) {
        const float a = from + (to - from) * static_cast<float>(r) / (Rings / 2);
        const glm::vec2 n{std::cos(a), std::sin(a)};
        profile.push_back({0.5f * n.x, centreHeight + 0.5f * n.y, n});
    }
}

}  // namespace

Geometry Geometry::Of(engine::Primitive primitive) {
    using engine::Primitive;
    Geometry g;
    switch (primitive) {
        case Primitive::Box: {
            const float h = 0.5f;
            g.AddQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
            g.AddQuad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
            g.AddQuad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
            g.AddQuad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
            g.AddQuad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
            g.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
            break;
        }
        case Primitive::Sphere: {
            std::vector<ProfilePoint> profile;
            for (int r = 0; r <= Rings; ++r) {
                // Elevation runs from -90 to 90 degrees: row 0 is the bottom pole, and row 6 the
                // equator with radius 0.5 at height 0.
                const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(r) / Rings;
                const glm::vec2 n{std::cos(a), std::sin(a)};
                profile.push_back({0.5f * n.x, 0.5f * n.y, n});
            }
            Revolve(g, profile);
            break;
        }
        case Primitive::Cylinder:
            Revolve(g, {{0.5f, -0.5f, {1, 0}}, {0.5f, 0.5f, {1, 0}}});
            Cap(g, 0.5f, 0.5f, 1.f);
            Cap(g, 0.5f, -0.5f, -1.f);
            break;
        case Primitive::Capsule:
            return Capsule(1.f);
        case Primitive::Cone: {
            // The side's normal leans up by the slope of radius 0.5 over height 1.
            const glm::vec2 n = glm::normalize(glm::vec2(1.f, 0.5f));
            // The tip is a whole row of vertices at one point, each with the normal of its own
            // side, so shading stays round up to the tip.
            Revolve(g, {{0.5f, -0.5f, n}, {0.f, 0.5f, n}});
            Cap(g, 0.5f, -0.5f, -1.f);
            break;
        }
        case Primitive::Plane:
            g.AddQuad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
            break;
        case Primitive::Quad:
            g.AddQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
            break;
    }
    return g;
}

// The height includes both round ends, so anything below 1 is raised to 1, where they meet. Height
// 2 puts their centres at -0.5 and 0.5 and the poles at -1 and 1.
Geometry Geometry::Capsule(float height) {
    height = std::max(height, 1.f);
    const float half = height * 0.5f - 0.5f;
    std::vector<ProfilePoint> profile;
    Hemisphere(profile, -half, -glm::half_pi<float>(), 0.f);
    // The straight side comes from Revolve joining the lower half's last row to the upper half's
    // first, both at radius 0.5.
    Hemisphere(profile, half, 0.f, glm::half_pi<float>());
    Geometry g;
    Revolve(g, profile);
    return g;
}

Geometry Geometry::Disc() {
    Geometry g;
    Cap(g, 0.5f, 0.f, 1.f);
    return g;
}
