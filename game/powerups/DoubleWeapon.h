#pragma once
#include "game/powerups/PowerUp.h"

// Raises the bus event DoubleWeapon.
class DoubleWeapon : public PowerUp {
public:
    void Select() override { Raise(CustomEventType::DoubleWeapon); }
};
