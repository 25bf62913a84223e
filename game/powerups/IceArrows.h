#pragma once
#include "game/powerups/PowerUp.h"

// Raises the bus event IceArrows.
class IceArrows : public PowerUp {
public:
    void Select() override { Raise(CustomEventType::IceArrows); }
};
