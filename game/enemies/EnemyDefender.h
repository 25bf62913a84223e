#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/DamageType.h"

class EnemyHealth;

// Makes an enemy ignore arrows for a short window after each arrow wound,
// so that a volley reaching it together wounds it once.
class EnemyDefender : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemyDefender>& t);

    bool IsDefend() const { return _isDefend; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void StartDefend(DamageType damageType);

    engine::Ref<EnemyHealth> _health;
    const float _defendTime = 0.5f;
    float _timer = 0.f;
    bool _isDefend = false;
};
