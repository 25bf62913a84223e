#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/Factory.h"

class Player;

// An enemy's body. For now only what the level's composition needs: it is
// made by a factory and given its target.
class Enemy : public engine::Component {
public:
    using Factory = engine::di::Factory<Enemy, Player*>;

    static void Describe(engine::data::TypeBuilder<Enemy>& t) {
        t.Constructor(&Enemy::Constructor, {{"target"}});
    }

    void Constructor(Player* target) { _target = target; }
    Player* Target() const { return _target.Get(); }

private:
    engine::Ref<Player> _target;
};
