#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// A HUD panel that waits one width to the left of its laid-out place and
// slides between there and its place. Every move first stops the one under way.
class BuffPanel : public engine::Component {
protected:
    void OnCreate() override;

    void SlideIn();
    void SlideOut(std::function<void()> onComplete = {});
    // Off screen at once, whatever the panel was doing.
    void JumpOut();
    void StopSlide();

    // Found at creation.
    engine::Ref<engine::RectTransform> _rect;
    // Set at creation from the layout.
    float _screenPos = 0.f;
    float _outScreenPos = 0.f;
    // Fixed.
    const float _showDuration = 0.3f;

private:
    void SetPositions();
};
