#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/CustomEvent.h"

// Turns the double-weapon pick on the bus into WeaponBuffed, and says how
// long the double ballista lasts.
class WeaponBuffer : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<WeaponBuffer>& t);

    engine::Callback<> WeaponBuffed{this, "WeaponBuffed"};

    float BuffTime() const { return _buffTime; }
    // The longest buff time level data may give, in seconds.
    static constexpr float MaxBuffTime = 3600.f;

    // Bus listener of DoubleWeapon; the payload is ignored.
    void BuffWeapon(const EventParams* payload);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Designer-set, seconds.
    float _buffTime = 5.f;
};
