#pragma once
#include "game/projectiles/ArrowEffect.h"

// A zone that burns the enemies inside it.
class FireEffect : public ArrowEffect {
public:
    static void Describe(engine::data::TypeBuilder<FireEffect>& t) { ArrowEffect::Describe(t); }

protected:
    void StartDebuff(EnemyDebuff& debuff) override;
    void StopDebuff(EnemyDebuff& debuff) override;
};
