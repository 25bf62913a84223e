#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A strip of straight segments through its points, of one width and colour
// (the colour tints the first material). Points are world positions, or
// positions in the object's local space when world space is off.
class LineRenderer : public Renderer {
public:
    // Designer-set.
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }

    size_t PositionCount() const { return _positions.size(); }
    // Growing adds points at the origin; shrinking drops the last points.
    void SetPositionCount(size_t count) { _positions.resize(count, glm::vec3(0.f)); }
    const std::vector<glm::vec3>& Positions() const { return _positions; }
    void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }
    // Throws std::out_of_range for an index past the points.
    glm::vec3 GetPosition(size_t index) const;
    void SetPosition(size_t index, const glm::vec3& position);

    // The points in world space, whichever space they are kept in.
    std::vector<glm::vec3> WorldPositions() const;

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("width", &LineRenderer::_width);
        b.Field("color", &LineRenderer::_color);
        b.Field("useWorldSpace", &LineRenderer::_useWorldSpace);
        b.Field("positions", &LineRenderer::_positions);
    }

private:
    // Designer-set.
    float _width = 0.1f;
    glm::vec4 _color{1.f};
    bool _useWorldSpace = true;
    std::vector<glm::vec3> _positions{glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f)};
};

}  // namespace engine
