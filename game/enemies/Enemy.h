#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/Factory.h"

class Player;

// An enemy's body. For now only what the level's composition and the live
// list need: it is made by a factory, given its target and announces its
// death.
class Enemy : public engine::Component {
public:
    using Factory = engine::di::Factory<Enemy, Player*>;

    static void Describe(engine::data::TypeBuilder<Enemy>& t) {
        t.Constructor(&Enemy::Constructor, {{"target"}});
    }

    engine::Callback<Enemy*> IsDead{this, "IsDead"};

    void Constructor(Player* target) { _target = target; }
    Player* Target() const { return _target.Get(); }

    // Dies at once, whatever its health.
    void Suicide() { IsDead.Raise(this); }

private:
    engine::Ref<Player> _target;
};
