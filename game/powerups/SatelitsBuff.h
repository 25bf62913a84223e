#pragma once
#include "engine/core/Component.h"

// The satellite shield; it arrives with the power-ups. Hiding it now does nothing.
class SatelitsBuff : public engine::Component {
public:
    void HideSatelits() {}
};
