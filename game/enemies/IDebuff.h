#pragma once

// A state a ground zone puts an enemy in while it stands inside.
class IDebuff {
public:
    virtual void On() = 0;
    virtual void Off() = 0;

protected:
    ~IDebuff() = default;
};
