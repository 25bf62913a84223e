#pragma once
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyShield.h"

// An enemy behind a shield that falls apart at the first hit it survives.
class EnemyWithShield : public Enemy {
public:
    static void Describe(engine::data::TypeBuilder<EnemyWithShield>& t) {
        Enemy::Describe(t);
        t.Field("_shield", &EnemyWithShield::_shield);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeDamage(DamageType damageType);

    // Designer-set.
    engine::Ref<EnemyShield> _shield;
};
