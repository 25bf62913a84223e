#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/ui/UIScreen.h"

class Chest;
class PowerUpsCreator;
namespace engine {
class Button;
class Camera;
class RectTransform;
}

// The power-up choice: a backdrop grows out of the chest, then the header
// appears and the two cards slide in from the sides; hiding slides them out.
class UIPowerUpsScreen : public UIScreen {
public:
    static void Describe(engine::data::TypeBuilder<UIPowerUpsScreen>& t);

    void Constructor(engine::Camera* mainCamera);

    // From Show until the cards stand in place.
    float ShowDuration() const { return _backgroundScaleDuration + _powerUpsOnScreenDuration; }

    void Initialize() override;
    void Show() override;
    void Hide() override;
    // The cards on show, if any, grant nothing any more.
    void WithdrawPowerUps();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPowerUpsPositionsProperties();
    void SetOutScreenPositions();
    void MoveCardsOutOfScreen();
    void SetButtonsInteractable(bool interactable);
    // A screen that changes shape (a window resized, a phone turned) moves
    // the off-screen places with it.
    void FollowScreen();

    // Designer-set.
    engine::Ref<engine::RectTransform> _background;
    engine::Ref<engine::RectTransform> _header;
    engine::Ref<engine::RectTransform> _leftPowerUp;
    engine::Ref<engine::RectTransform> _rightPowerUp;
    std::vector<engine::Ref<engine::Button>> _buttons;
    engine::Ref<Chest> _chest;
    // Found at creation.
    engine::Ref<PowerUpsCreator> _powerUpsCreator;
    // From the container.
    engine::Ref<engine::Camera> _mainCamera;
    // Set by Initialize from the cards' layout.
    float _leftPowerUpScreenPosX = 0.f;
    float _leftPowerUpOutScreenPosX = 0.f;
    float _rightPowerUpScreenPosX = 0.f;
    float _rightPowerUpOutScreenPosX = 0.f;
    // Whether Initialize has laid the cards out.
    bool _laidOut = false;
    // From Initialize, and from the end of each hide, until the next Show.
    bool _cardsOut = false;
    // Fixed.
    const float _backgroundMaxScale = 10.f;
    const float _backgroundScaleDuration = 0.4f;
    const float _powerUpsOnScreenDuration = 0.15f;
};
