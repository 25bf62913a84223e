#pragma once
#include "engine/data/TypeRegistry.h"
#include "game/ui/UIScreen.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
class Text;
}  // namespace engine

// The end of a lost level. Everything on it fades in through the canvas
// group of its object and takes taps only once the fade is over.
class UILoseScreen : public UIScreen {
public:
    static void Describe(engine::data::TypeBuilder<UILoseScreen>& t);

    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    void AcceptInput();

    // Designer-set.
    engine::Ref<engine::Text> _loseText;
    engine::Ref<engine::ParticleSystem> _loseEffect;
    // Fixed.
    const float _maxFade = 1.f;
    const float _minFade = 0.f;
    const float _showDuration = 0.5f;
    // Taken at Initialize.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
