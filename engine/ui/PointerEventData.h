#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// What a pointer handler is told about a press or a release. Positions are
// screen pixels (origin bottom-left, y up); the canvas point is the same
// point in the pixel space of the canvas that was hit, (0, 0) when none was.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 pressPosition{0.f};
    glm::vec2 canvasPosition{0.f};
    // The raycast target under the pointer (null when a release hits nothing).
    Ref<GameObject> hitObject;
};

}  // namespace engine
