#pragma once
#include "game/powerups/PowerUp.h"

// Raises the bus event Heal.
class Heal : public PowerUp {
public:
    void Select() override { Raise(CustomEventType::Heal); }
};
