#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"

class Balista;
class WeaponBuffer;

// Swaps the single ballista body for the double one for the buff's time by
// switching their objects on and off; each body's own enable and disable
// steps connect it to the firing cycle and reload it.
class WeaponSwitcher : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<WeaponSwitcher>& t);

    // Raised before the bodies change.
    engine::Callback<> SwitchOnSingle{this, "SwitchOnSingle"};
    engine::Callback<> SwitchOnDouble{this, "SwitchOnDouble"};

    // True only while the bodies are being switched on and off.
    bool SwitchingWeapon() const { return _switchingWeapon; }
    // The double body's own active flag, whatever its parents.
    bool DoubleBalistaIsActive() const;
    // At defeat: the single body back for good, and no further buffs.
    void Disable();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

    bool _switchingWeapon = false;

private:
    void TakeDoubleWeapon();
    void ResetSwitchCoroutine();
    engine::Routine SwitchWeapons();
    void SwitchOnDoubleWeapon();
    void SwitchOnSingleWeapon();
    void Activate(Balista* on, Balista* off);

    // Designer-set.
    engine::Ref<Balista> _singleBalista;
    engine::Ref<Balista> _doubleBalista;
    // Run-time.
    engine::Routine _switchWeapons;
    engine::Ref<WeaponBuffer> _buffer;
    float _timeBetweenSwitches = 0.f;
};
