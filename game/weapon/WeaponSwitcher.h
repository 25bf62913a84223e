#pragma once
#include "engine/core/Component.h"

// The switch between the single and the double ballista body. The shooter
// reads only whether a switch is under way; the switching itself arrives
// with the double ballista.
class WeaponSwitcher : public engine::Component {
public:
    bool SwitchingWeapon() const { return _switchingWeapon; }
    // Switches the component off for good, at the player's death.
    void Disable() { SetEnabled(false); }

protected:
    bool _switchingWeapon = false;
};
