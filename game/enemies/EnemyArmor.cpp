#include "game/enemies/EnemyArmor.h"

void EnemyArmor::Break() {
    if (_step == 0) Free(_firstStep);
    else if (_step == 1) Free(_secondStep);
    else if (_step == 2) Free(_thirdStep);
    // Counts every call; past the third stage there is nothing left to shed.
    ++_step;
}

void EnemyArmor::Free(std::vector<engine::Ref<ArmorPiece>>& pieces) {
    for (auto& piece : pieces)
        if (auto* p = piece.Get()) p->GetFreedom(_breakPower);
}
