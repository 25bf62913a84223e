#pragma once
#include "engine/core/Component.h"

// The buff indicators of the HUD; they arrive with the power-ups.
class PowerUpsView : public engine::Component {
public:
    void ShowAll() {}
    void HideAll() {}
    void ForceHideAll() {}
};
