#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class PlayerHealth;
namespace engine {
class Image;
}

// The player's health bar: three stacked filled images, the empty bar, a
// damage bar that trails behind and the health in front. Its length grows
// with the health upgrades; its fill follows strikes and heals.
class UIPlayerHealthView : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<UIPlayerHealthView>& t);

    void Hide();
    void Show();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    void UpdateSliderValue();
    void DamageImpact();
    void HealImpact();
    void ChangeHealthAfterDamage();
    void ChangeHealthAfterHeal();
    float GetCurrentSliderValue() const;

    // Designer-set.
    engine::Ref<PlayerHealth> _health;
    engine::Ref<engine::Image> _healthBar;
    engine::Ref<engine::Image> _damageBar;
    engine::Ref<engine::Image> _healthBarBackground;
    // Fixed.
    const float _animDuration = 0.3f;
    const float _upgradeStep = 0.1f;
    const float _sliderMinValue = 0.5f;
    const float _sliderMaxValue = 1.f;
    const float _backgroundImageFade = 0.5f;
    const float _healthImageFade = 1.f;
    const float _damageImageFade = 1.f;
    // Run-time.
    float _sliderCurrentMaxValue = 0.5f;
};
