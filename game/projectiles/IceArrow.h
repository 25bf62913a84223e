#pragma once
#include "engine/core/Ref.h"
#include "game/projectiles/DefaultArrow.h"
#include "game/projectiles/IceEffect.h"

// An ordinary arrow that draws a trail and, where it ends, leaves an ice
// zone along the stretch it flew; used up on an enemy, it frees the zone to
// live on without it.
class IceArrow : public DefaultArrow {
public:
    static void Describe(engine::data::TypeBuilder<IceArrow>& t);

    void StartMove() override;

protected:
    void Disable() override;
    void Destroy() override;

private:
    // Designer-set.
    engine::Ref<IceEffect> _iceEffect;
};
