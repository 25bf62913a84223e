#pragma once
#include "game/ui/UIScreen.h"

// The power-up choice. Until the choice is built it appears and disappears
// at once through the canvas group on its object, and keeps the show
// duration the level controller waits for before pausing.
class UIPowerUpsScreen : public UIScreen {
public:
    void Initialize() override { SetShown(false); }
    void Show() override { SetShown(true); }
    void Hide() override { SetShown(false); }
    bool Shown() const { return _shown; }

    float ShowDuration() const { return _backgroundScaleDuration + _powerUpsOnScreenDuration; }

private:
    void SetShown(bool shown);

    const float _backgroundScaleDuration = 0.4f;
    const float _powerUpsOnScreenDuration = 0.15f;
    bool _shown = true;
};
