#pragma once
#include "game/projectiles/ArrowEffect.h"

// A zone that freezes the enemies inside it.
class IceEffect : public ArrowEffect {
public:
    static void Describe(engine::data::TypeBuilder<IceEffect>& t) { ArrowEffect::Describe(t); }

protected:
    void StartDebuff(EnemyDebuff& debuff) override;
    void StopDebuff(EnemyDebuff& debuff) override;
};
