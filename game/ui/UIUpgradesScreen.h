#pragma once
#include "engine/data/TypeRegistry.h"
#include "game/ui/UIScreen.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The upgrade shop: in place as laid out until play starts, then slid out
// to the left by its width.
class UIUpgradesScreen : public UIScreen {
public:
    static void Describe(engine::data::TypeBuilder<UIUpgradesScreen>& t);

    void Initialize() override;
    void Show() override;
    void Hide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUprgadesMenuPosition();
    // The menu spans the screen: one that changes shape (a window resized,
    // a phone turned) needs it one width of now to the left.
    void FollowScreen();

    // Designer-set.
    engine::Ref<engine::RectTransform> _upgradesMenu;
    engine::Ref<engine::Image> _background;
    // Fixed.
    const float _maxFade = 0.8f;
    const float _minFade = 0.f;
    // Computed at Initialize.
    float _menuScreenPosX = 0.f;
    float _menuOutScreenPosX = 0.f;
    // From Hide until the next Show.
    bool _hidden = false;
};
