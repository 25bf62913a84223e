#pragma once
#include "engine/core/Ref.h"
#include "game/projectiles/Projectile.h"

class EnemiesHolder;

// The ordinary arrow: it carries the enemies it kills on its holder and
// stops dealing damage once the holder is full.
class DefaultArrow : public Projectile {
public:
    template <class T>
    static void Describe(engine::data::TypeBuilder<T>& t) {
        Projectile::Describe(t);
        t.template Requires<EnemiesHolder>("EnemiesHolder");
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DisableDamageDealer();

    engine::Ref<EnemiesHolder> _holder;
};
