#pragma once
#include "engine/core/Component.h"

// The aim cones; they arrive with the upgrades. Hiding them now does nothing.
class VisionController : public engine::Component {
public:
    void HideAllVision() {}
};
