#pragma once
#include <glm/glm.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class UIPlayerHealthView;
class SatelitsBuff;
class VisionController;

// The ballista rising into place at the start of a level, and turning away
// and sinking after a win.
class PlayerShowAnimation : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<PlayerShowAnimation>& t);

    engine::Callback<> ShowAnimationComplete{this, "ShowAnimationComplete"};

    void HidePlayer();

protected:
    void OnCreate() override;

private:
    void ShowPlayer();

    // Designer-set.
    engine::Ref<UIPlayerHealthView> _healthView;
    engine::Ref<SatelitsBuff> _satelitsBuff;
    engine::Ref<VisionController> _vision;
    float _animDuration = 1.f;
    // Fixed.
    static constexpr float UpYPos = 0.f;
    const glm::vec3 _downRotation{0.f, 180.f, 0.f};
    // Run-time.
    float _downYPos = 0.f;
};
