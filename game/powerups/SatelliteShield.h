#pragma once
#include "game/powerups/PowerUp.h"

// Raises the bus event Satelit.
class SatelliteShield : public PowerUp {
public:
    void Select() override { Raise(CustomEventType::Satelit); }
};
