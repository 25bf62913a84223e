#pragma once
#include "game/powerups/PowerUp.h"

// Raises the bus event FireArrows.
class FireArrows : public PowerUp {
public:
    void Select() override { Raise(CustomEventType::FireArrows); }
};
