#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Something a canvas draws in its element's rectangle: a colour (with alpha,
// in 0..1) and whether it catches taps. An enabled raycast target on an
// active object is what a press can hit; other graphics let taps through.
class Graphic : public Component {
public:
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float Alpha() const { return _color.w; }
    void SetAlpha(float alpha) { _color.w = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}

    // Designer-set; protected so that each graphic's Describe can name them.
    glm::vec4 _color{1.f};
    bool _raycastTarget;
};

}  // namespace engine
