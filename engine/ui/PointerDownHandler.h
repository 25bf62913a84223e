#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that wants presses on its object's raycast
// targets or on those of its children (the nearest enabled handler up the
// hierarchy gets the press).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
