#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

// One graphic of a canvas as it is to be drawn this frame.
struct DrawItem {
    Ref<Graphic> graphic;
    // Canvas pixels.
    Rect rect;
    // The scales of the element and its parents: a text is drawn at its font
    // size times this, so that it shrinks and grows with its rectangle.
    glm::vec2 scale{1.f};
    // The graphic's colour with its alpha multiplied by its canvas groups'.
    glm::vec4 color{1.f};
    // The canvas groups' combined interactable flag at the graphic's object.
    bool interactable = true;
    // Whether a press here stops at this graphic: a raycast target, not made
    // transparent by a group, not flattened by a scale of 0 and not on its
    // way to destruction.
    bool catchesTaps = false;
};

}  // namespace engine
