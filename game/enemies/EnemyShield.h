#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/enemies/ShieldPiece.h"

// An enemy's shield: the first Break frees every piece; it breaks once.
class EnemyShield : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemyShield>& t) {
        t.ListFromChildren("_pieces", &EnemyShield::_pieces).Field("_breakPower", &EnemyShield::_breakPower);
    }

    void Break();

private:
    // Designer-set.
    std::vector<engine::Ref<ShieldPiece>> _pieces;
    float _breakPower = 5.f;

    bool _broken = false;
};
