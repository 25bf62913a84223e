#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that wants clicks: a press and a release that
// both land on it (on its object or its children).
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
