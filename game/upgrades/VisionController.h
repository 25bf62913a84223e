#pragma once
#include "engine/core/Component.h"

// The aim cones; they arrive with the power-up effects. Hiding them and
// widening them after an arrows upgrade do nothing yet.
class VisionController : public engine::Component {
public:
    void HideAllVision() {}
    void ChangeCurrentRange() {}
};
