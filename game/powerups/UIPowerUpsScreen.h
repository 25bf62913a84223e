#pragma once
#include "game/ui/UIToggleScreen.h"

// The power-up choice. Until the choice is built it shows at once and keeps
// the show duration the level controller waits for before pausing.
class UIPowerUpsScreen : public UIToggleScreen {
public:
    float ShowDuration() const { return _backgroundScaleDuration + _powerUpsOnScreenDuration; }

private:
    const float _backgroundScaleDuration = 0.4f;
    const float _powerUpsOnScreenDuration = 0.15f;
};
