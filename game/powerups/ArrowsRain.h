#pragma once
#include "game/powerups/PowerUp.h"

// Raises the bus event ArrowsRain.
class ArrowsRain : public PowerUp {
public:
    void Select() override { Raise(CustomEventType::ArrowsRain); }
};
