#pragma once
#include "engine/core/Ref.h"
#include "game/projectiles/Projectile.h"

class Enemy;

// An arrow dropped from the sky on one enemy: it steers at the enemy until
// it first touches any enemy, and when its enemy dies, whatever killed it,
// it stops where it is and takes the body with it. Without an enemy it
// flies straight along its first heading.
class RainArrow : public Projectile {
public:
    static void Describe(engine::data::TypeBuilder<RainArrow>& t);

    void SetTarget(Enemy* target);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void HoldTarget(Enemy* enemy);
    void StopLook();

    engine::Ref<Enemy> _target;
    bool _targetHolding = false;
    bool _needLookAt = true;
};
