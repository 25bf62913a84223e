#pragma once
#include "engine/data/TypeRegistry.h"
#include "game/ui/UIScreen.h"

namespace engine {
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

// The end of a won level: a flash over the scene, "Level Complete" typed,
// then the button to the next level, which appears only once the text is
// there.
class UIWinScreen : public UIScreen {
public:
    static void Describe(engine::data::TypeBuilder<UIWinScreen>& t);

    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    void ShowButton();

    // Designer-set.
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Text> _winText;
    engine::Ref<engine::ParticleSystem> _winEffect;
    engine::Ref<engine::RectTransform> _button;
    // Fixed.
    const float _backgroundMaxFade = 0.2f;
    const float _backgroundMinFade = 0.f;
    const float _textAnimDuration = 1.f;
    static constexpr const char* LevelComplete = "Level Complete";
};
