#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A flat cone of vision on the ground: a fan of `angle` degrees in all (half
// of it on each side of the object's forward) and `radius` long, in the
// object's local x-z plane, drawn with the first material. Its mesh is drawn
// only while drawing is on and the component is enabled.
class VisionCone : public Renderer {
public:
    // Designer-set. The angle is kept within 0..360, the radius at least 0
    // and the segment count within 1..MaxSegments.
    static constexpr int MaxSegments = 1024;
    float Angle() const { return _angle; }
    void SetAngle(float degrees);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    int Segments() const { return _segments; }
    void SetSegments(int segments);
    bool DrawMesh() const { return _drawMesh; }
    void SetDrawMesh(bool draw) { _drawMesh = draw; }

    // Whether the renderer should draw it now.
    bool Drawn() const { return _drawMesh && IsActiveAndEnabled(); }

    // The fan in local space, for a triangle fan: the apex at the origin,
    // then Segments() + 1 points along the arc from the left edge (-angle/2)
    // to the right edge (+angle/2), at y = 0.
    std::vector<glm::vec3> FanPoints() const;

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("angle", &VisionCone::_angle);
        b.Field("radius", &VisionCone::_radius);
        b.Field("segments", &VisionCone::_segments, 1, MaxSegments);
        b.Field("drawMesh", &VisionCone::_drawMesh);
    }

private:
    // Designer-set.
    float _angle = 90.f;
    float _radius = 5.f;
    int _segments = 16;
    bool _drawMesh = true;
};

}  // namespace engine
