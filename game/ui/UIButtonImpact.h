#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class Button;
}

// Makes the button on its object shrink and spring back, with a light
// haptic tick, at every click.
class UIButtonImpact : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<UIButtonImpact>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ButtonImpact();

    // Taken at creation.
    engine::Ref<engine::Button> _button;
    // Fixed.
    const float _buttonSmall = 0.85f;
    const float _originalScale = 1.f;
    const float _animDuration = 0.1f;
    const float _timeBeforeAction = 0.2f;
};
