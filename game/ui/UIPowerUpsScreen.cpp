#include "game/ui/UIPowerUpsScreen.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/powerups/PowerUpsCreator.h"
#include "game/rewards/Chest.h"

void UIPowerUpsScreen::Describe(engine::data::TypeBuilder<UIPowerUpsScreen>& t) {
    t.Field("_background", &UIPowerUpsScreen::_background)
        .Field("_header", &UIPowerUpsScreen::_header)
        .Field("_leftPowerUp", &UIPowerUpsScreen::_leftPowerUp)
        .Field("_rightPowerUp", &UIPowerUpsScreen::_rightPowerUp)
        .Field("_buttons", &UIPowerUpsScreen::_buttons)
        .Field("_chest", &UIPowerUpsScreen::_chest)
        .Requires<PowerUpsCreator>("PowerUpsCreator")
        .Constructor(&UIPowerUpsScreen::Constructor, {{"mainCamera"}});
}

void UIPowerUpsScreen::Constructor(engine::Camera* mainCamera) { _mainCamera = mainCamera; }

namespace {

// How far a card goes to leave the screen: one width, or more on a canvas
// wider than the layout, until no edge of it shows or catches a tap.
float OutScreenPosX(const engine::RectTransform& card, float screenPosX, bool toTheLeft) {
    const float width = card.Size().x;
    float away = width;
    const engine::Canvas* canvas = card.FindCanvas();
    const engine::RectTransform::Frame frame = card.ComputeFrame();
    const float ownScale = card.transform().LocalScale().x;
    // Canvas pixels per unit of the anchored position.
    const float unit = ownScale != 0.f ? frame.scale.x / ownScale : 0.f;
    if (canvas && unit > 0.f) {
        // The card's rectangle as it stands in its place.
        const float shift = (screenPosX - card.AnchoredPosition().x) * unit;
        const engine::Rect inPlace = frame.CanvasRect();
        const float toEdge = toTheLeft ? inPlace.max.x + shift : canvas->Size().x - (inPlace.min.x + shift);
        // A whole unit past the edge, so that rounding leaves no sliver on screen.
        if (toEdge / unit > width) away = std::ceil(toEdge / unit) + 1.f;
    }
    return toTheLeft ? screenPosX - away : screenPosX + away;
}

}  // namespace

void UIPowerUpsScreen::OnCreate() { _powerUpsCreator = GetComponent<PowerUpsCreator>(); }

void UIPowerUpsScreen::OnEnable() {
    engine::CanvasRegistry::Of(context()).ScreenResized.Add(this, &UIPowerUpsScreen::FollowScreen);
    // The screen may have changed while this was off.
    FollowScreen();
}

void UIPowerUpsScreen::OnDisable() {
    engine::CanvasRegistry::Of(context()).ScreenResized.Remove(this, &UIPowerUpsScreen::FollowScreen);
}

void UIPowerUpsScreen::FollowScreen() {
    // Nothing is laid out before Initialize.
    if (!_laidOut) return;
    SetOutScreenPositions();
    if (_cardsOut) MoveCardsOutOfScreen();
}

void UIPowerUpsScreen::Initialize() {
    SetPowerUpsPositionsProperties();
    Hide();
}

void UIPowerUpsScreen::Show() {
    _cardsOut = false;
    // The switcher may show the screen before the screen's own creation step.
    if (!_powerUpsCreator) _powerUpsCreator = GetComponent<PowerUpsCreator>();
    if (auto* creator = _powerUpsCreator.Get()) creator->CreateNewPowerUps();
    engine::RectTransform* background = _background.Get();
    if (!background) return;
    const engine::Camera* camera = _mainCamera.Get();
    const Chest* chest = _chest.Get();
    const engine::Canvas* canvas = background->FindCanvas();
    if (camera && chest && canvas) {
        const glm::vec2 size = canvas->Size();
        const glm::vec3 point = camera->WorldToScreenPoint(chest->transform().Position(), size.x, size.y);
        background->SetCanvasPosition({point.x, point.y});
    }
    engine::TweenScale(background->transform(), _backgroundMaxScale, _backgroundScaleDuration,
                       {.ease = engine::Ease::InQuint, .onComplete = [this] {
                            if (auto* header = _header.Get()) header->transform().SetLocalScale(glm::vec3(DefaultScale));
                            SetButtonsInteractable(true);
                            if (auto* left = _leftPowerUp.Get())
                                engine::TweenAnchoredPositionX(*left, _leftPowerUpScreenPosX, _powerUpsOnScreenDuration);
                            if (auto* right = _rightPowerUp.Get())
                                engine::TweenAnchoredPositionX(*right, _rightPowerUpScreenPosX, _powerUpsOnScreenDuration);
                        }});
}

void UIPowerUpsScreen::WithdrawPowerUps() {
    if (!_powerUpsCreator) _powerUpsCreator = GetComponent<PowerUpsCreator>();
    if (auto* creator = _powerUpsCreator.Get()) creator->WithdrawPowerUps();
}

// The buttons stay live until the cards have left, so a tap in that time
// still reaches its card.
void UIPowerUpsScreen::Hide() {
    if (auto* header = _header.Get()) header->transform().SetLocalScale(glm::vec3(HiddenScale));
    if (auto* left = _leftPowerUp.Get())
        engine::TweenAnchoredPositionX(*left, _leftPowerUpOutScreenPosX, DefaultAnimDuration, {.ease = engine::Ease::Linear});
    auto hidden = [this] {
        SetButtonsInteractable(false);
        if (auto* background = _background.Get()) background->transform().SetLocalScale(glm::vec3(HiddenScale));
        // The screen may have changed shape during the slide.
        _cardsOut = true;
        MoveCardsOutOfScreen();
    };
    engine::RectTransform* right = _rightPowerUp.Get();
    if (!right) {
        hidden();
        return;
    }
    engine::TweenAnchoredPositionX(*right, _rightPowerUpOutScreenPosX, DefaultAnimDuration,
                                   {.ease = engine::Ease::Linear, .onComplete = hidden});
}

// Each card waits at least one card-width outside its laid-out place.
void UIPowerUpsScreen::SetPowerUpsPositionsProperties() {
    if (auto* left = _leftPowerUp.Get()) {
        const float x = left->AnchoredPosition().x, w = left->Size().x;
        _leftPowerUpScreenPosX = (x - w) + w;
    }
    if (auto* right = _rightPowerUp.Get()) {
        const float x = right->AnchoredPosition().x, w = right->Size().x;
        _rightPowerUpScreenPosX = (x + w) - w;
    }
    SetOutScreenPositions();
    _cardsOut = true;
    MoveCardsOutOfScreen();
}

void UIPowerUpsScreen::SetOutScreenPositions() {
    _laidOut = true;
    if (auto* left = _leftPowerUp.Get()) _leftPowerUpOutScreenPosX = OutScreenPosX(*left, _leftPowerUpScreenPosX, true);
    if (auto* right = _rightPowerUp.Get())
        _rightPowerUpOutScreenPosX = OutScreenPosX(*right, _rightPowerUpScreenPosX, false);
}

void UIPowerUpsScreen::MoveCardsOutOfScreen() {
    if (auto* left = _leftPowerUp.Get()) left->SetAnchoredPosition({_leftPowerUpOutScreenPosX, left->AnchoredPosition().y});
    if (auto* right = _rightPowerUp.Get())
        right->SetAnchoredPosition({_rightPowerUpOutScreenPosX, right->AnchoredPosition().y});
}

void UIPowerUpsScreen::SetButtonsInteractable(bool interactable) {
    for (const auto& button : _buttons)
        if (auto* b = button.Get()) b->SetInteractable(interactable);
}
