#pragma once
#include "game/enemies/Enemy.h"

// An enemy that flinches at every hit it survives.
class EnemyFat : public Enemy {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeDamage(DamageType damageType) { ReactToHit(damageType); }
};
