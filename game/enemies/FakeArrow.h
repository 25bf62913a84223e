#pragma once
#include "engine/core/Component.h"

// An arrow model stuck in an enemy's body, hidden until a wound shows it.
class FakeArrow : public engine::Component {
public:
    bool IsActive() const { return _isActive; }
    void Enable();

private:
    bool _isActive = false;
};
