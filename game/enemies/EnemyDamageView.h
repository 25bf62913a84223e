#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/DamageType.h"

class EnemyHealth;
class FakeArrow;

// Shows one more arrow stuck in the body after each arrow wound the enemy
// survives, chosen at random among those still hidden.
class EnemyDamageView : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemyDamageView>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowArrow(DamageType damageType);
    bool AllArrowsShown() const;
    int32_t DrawIndex();

    std::vector<engine::Ref<FakeArrow>> _arrowsInBody;
    engine::Ref<EnemyHealth> _health;
    int32_t _randomIndex = 0;
};
