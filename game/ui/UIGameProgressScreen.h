#pragma once
#include "engine/data/TypeRegistry.h"
#include "game/ui/UIScreen.h"

namespace engine {
class RectTransform;
}

// Slides the level progress bar down into its place and back up, one height
// above it.
class UIGameProgressScreen : public UIScreen {
public:
    static void Describe(engine::data::TypeBuilder<UIGameProgressScreen>& t);

    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    // Designer-set.
    engine::Ref<engine::RectTransform> _progressView;
    // Fixed.
    const float _animDuration = 0.5f;
    // Computed at Initialize.
    float _viewScreenPosY = 0.f;
    float _viewOutScreenPosY = 0.f;
};
