#pragma once
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "game/ui/UIScreen.h"

namespace engine {
class RectTransform;
}

// Slides the score counter out to the right by its width and back. It is
// taken away and brought back at once around the power-up choice, so every
// move first stops the one still running.
class UIScoreScreen : public UIScreen {
public:
    static void Describe(engine::data::TypeBuilder<UIScoreScreen>& t);

    void Initialize() override;
    void Show() override;
    void Hide() override;
    void ForceShow() override;
    void ForceHide() override;

private:
    void MoveTo(float x, float duration, engine::Ease ease);

    // Designer-set.
    engine::Ref<engine::RectTransform> _score;
    // Computed at Initialize.
    float _scoreScreenPosX = 0.f;
    float _scoreOutScreenPosX = 0.f;
};
