/*
 * Holds armour pieces in three lists and a counter that picks the list to free next. The first
 * Break frees _firstStep, the second _secondStep and the third _thirdStep.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/enemies/ArmorPiece.h"

// An enemy's armour in three stages, shed one stage per Break.
class EnemyArmor : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemyArmor>& t) {
        t.Field("_firstStep", &EnemyArmor::_firstStep)
            .Field("_secondStep", &EnemyArmor::_secondStep)
            .Field("_thirdStep", &EnemyArmor::_thirdStep)
            .Field("_breakPower", &EnemyArmor::_breakPower);
    }

    void Break();

    // Number of Break calls so far, not of stages shed: after five hits it returns 5.
    int Step() const { return _step; }

private:
    void Free(std::vector<engine::Ref<ArmorPiece>>& pieces);

    // Designer-set.
    std::vector<engine::Ref<ArmorPiece>> _firstStep;
    std::vector<engine::Ref<ArmorPiece>> _secondStep;
    std::vector<engine::Ref<ArmorPiece>> _thirdStep;
    float _breakPower = 5.f;

    int _step = 0;
};
