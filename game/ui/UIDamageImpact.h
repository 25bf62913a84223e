#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class PlayerHealth;
namespace engine {
class Image;
}

// A brief flash of an image laid over the screen at every strike.
class UIDamageImpact : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<UIDamageImpact>& t);

    void Constructor(PlayerHealth* health);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowImpact();

    // Designer-set.
    engine::Ref<engine::Image> _damageImpact;
    // From the level's container.
    engine::Ref<PlayerHealth> _health;
    // Fixed.
    const float _minFade = 0.f;
    const float _maxFade = 0.1f;
    const float _animDuration = 0.05f;
};
