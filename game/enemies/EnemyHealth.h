#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "game/shared/DamageType.h"
#include "game/shared/Health.h"

class EnemyDefender;

// An enemy's hit points and the rule by which it loses them: nothing once
// dead, no arrow damage while its defender holds arrows off.
class EnemyHealth : public Health {
public:
    static void Describe(engine::data::TypeBuilder<EnemyHealth>& t);

    engine::Callback<DamageType> TookDamage{this, "TookDamage"};
    engine::Callback<DamageType> Dead{this, "Dead"};

    // Throws std::invalid_argument("Dont heal me dude") for a negative damage,
    // before changing anything.
    void TakeDamage(int damage, DamageType damageType);

protected:
    void OnCreate() override;

private:
    engine::Ref<EnemyDefender> _defender;
};
