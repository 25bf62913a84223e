#pragma once
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyArmor.h"

// An enemy in armour that sheds one stage with every hit, the killing one too.
class EnemyArmored : public Enemy {
public:
    static void Describe(engine::data::TypeBuilder<EnemyArmored>& t) {
        Enemy::Describe(t);
        t.Field("_armor", &EnemyArmored::_armor);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeDamage(DamageType damageType);

    // Designer-set.
    engine::Ref<EnemyArmor> _armor;
};
