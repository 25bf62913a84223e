#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/enemies/IDebuff.h"
#include "game/shared/DamageType.h"

class EnemyHealth;

// Burns the enemy while it stands in fire: one point of magic damage a
// second. Switches itself off for good once a burn finds the enemy dead.
class BurningDebuff : public engine::Component, public IDebuff {
public:
    static void Describe(engine::data::TypeBuilder<BurningDebuff>& t);

    void On() override;
    void Off() override;
    // For the presentation: burning, and still able to burn.
    bool IsBurning() const { return _burning && Enabled(); }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<EnemyHealth> _health;
    const int32_t _burningDamage = 1;
    const float _damageDelay = 1.f;
    const DamageType _damageType = DamageType::Magic;
    float _timer = 0.f;
    bool _burning = false;
};
