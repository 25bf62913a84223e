#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class DamageDealer;
class WallsFinder;

// The base of every arrow: it lies on a slot until StartMove, then flies
// straight ahead until its wall finder reports the wall, stops, and is
// removed a few seconds later; a damage dealer's Destroy removes it at once.
//
// Virtual operations, in the order subclasses rely on: OnCreate, OnEnable,
// OnDisable, StartMove, OnFrame, Disable, Destroy.
class Projectile : public engine::Component {
public:
    template <class T>
    static void Describe(engine::data::TypeBuilder<T>& t) {
        t.Field("_timeToDestroy", &Projectile::_timeToDestroy)
            .template Requires<WallsFinder>("WallsFinder")
            .template Requires<::DamageDealer>("DamageDealer");
    }

    virtual void StartMove();
    bool InWeapon() const { return _inWeapon; }

protected:
    Projectile() = default;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    virtual void Disable();
    virtual void Destroy();

    void Move();
    glm::vec3 GetLocalForward() const;

    engine::Ref<::DamageDealer> DamageDealer;
    bool _inWeapon = true;

private:
    engine::Routine DestroyProjectile();

    float _timeToDestroy = 4.f;
    engine::Ref<WallsFinder> _wallsFinder;
    const float _speed = 15.f;
};
