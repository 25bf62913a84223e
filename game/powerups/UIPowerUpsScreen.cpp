/*
 * Stages the power-up choice as a chain of tweens. Initialize measures where the cards belong and
 * parks them outside. Show deals a new offer, moves the backdrop over the chest and grows it, and
 * the end of that growth brings in the header, the buttons and the cards. Hide sends the cards out
 * first and then switches off the buttons and collapses the backdrop. Show and Hide both steer by
 * the positions from Initialize, which are 0 until it has run.
 */
#include "game/powerups/UIPowerUpsScreen.h"

#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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

void UIPowerUpsScreen::OnCreate() { _powerUpsCreator = GetComponent<PowerUpsCreator>(); }

void UIPowerUpsScreen::Initialize() {
    // Must come before Hide, which slides the cards to the outside positions computed here. It is
    // meant for one run: measuring cards that are already parked would push them out by another
    // width.
    SetPowerUpsPositionsProperties();
    Hide();
}

void UIPowerUpsScreen::Show() {
    // The switcher may show the screen before the screen's own creation step.
    if (!_powerUpsCreator) _powerUpsCreator = GetComponent<PowerUpsCreator>();
    // Dealt before anything is shown, and even when there is no backdrop to animate.
    if (auto* creator = _powerUpsCreator.Get()) creator->CreateNewPowerUps();
    engine::RectTransform* background = _background.Get();
    if (!background) return;
    const engine::Camera* camera = _mainCamera.Get();
    const Chest* chest = _chest.Get();
    const engine::Canvas* canvas = background->FindCanvas();
    if (camera && chest && canvas) {
        const glm::vec2 size = canvas->Size();
        // Projecting with the canvas's own size gives the point in canvas units, as
        // SetCanvasPosition needs. If the camera, the chest or the canvas is missing, the backdrop
        // grows from where it stands.
        const glm::vec3 point = camera->WorldToScreenPoint(chest->transform().Position(), size.x, size.y);
        background->SetCanvasPosition({point.x, point.y});
    }
    // InQuint starts very slowly: halfway through, at 0.2 s, the backdrop has covered only 1/32 of
    // the way to its full scale, and nearly all the growth falls in the last part.
    engine::TweenScale(background->transform(), _backgroundMaxScale, _backgroundScaleDuration,
                       {.ease = engine::Ease::InQuint, .onComplete = [this] {
                            // The header appears at once, without a tween, and the buttons already
                            // answer while the cards slide in. The growth takes 0.4 s and the
                            // slide 0.15 s, which is the 0.55 s that ShowDuration reports.
                            if (auto* header = _header.Get()) header->transform().SetLocalScale(glm::vec3(DefaultScale));
                            SetButtonsInteractable(true);
                            if (auto* left = _leftPowerUp.Get())
                                engine::TweenAnchoredPositionX(*left, _leftPowerUpScreenPosX, _powerUpsOnScreenDuration);
                            if (auto* right = _rightPowerUp.Get())
                                engine::TweenAnchoredPositionX(*right, _rightPowerUpScreenPosX, _powerUpsOnScreenDuration);
                        }});
}

// The buttons stay live until the cards have left, so a tap in that time
// still reaches its card.
void UIPowerUpsScreen::Hide() {
    if (auto* header = _header.Get()) header->transform().SetLocalScale(glm::vec3(HiddenScale));
    if (auto* left = _leftPowerUp.Get())
        engine::TweenAnchoredPositionX(*left, _leftPowerUpOutScreenPosX, DefaultAnimDuration, {.ease = engine::Ease::Linear});
    // Hangs on the right card's tween alone. The left card has the same duration and easing, so
    // one completion serves for both; with no right card it runs at once.
    auto hidden = [this] {
        SetButtonsInteractable(false);
        // Also readies the next Show, whose tween sets no starting scale and grows the backdrop
        // from whatever it has.
        if (auto* background = _background.Get()) background->transform().SetLocalScale(glm::vec3(HiddenScale));
    };
    engine::RectTransform* right = _rightPowerUp.Get();
    if (!right) {
        hidden();
        return;
    }
    engine::TweenAnchoredPositionX(*right, _rightPowerUpOutScreenPosX, DefaultAnimDuration,
                                   {.ease = engine::Ease::Linear, .onComplete = hidden});
}

// Each card waits one card-width outside its laid-out place.
void UIPowerUpsScreen::SetPowerUpsPositionsProperties() {
    if (auto* left = _leftPowerUp.Get()) {
        const float x = left->AnchoredPosition().x, w = left->Size().x;
        // A left card laid out at x -200 with width 300 waits at -500 and slides in to -200; a
        // right card at 200 with the same width waits at 500 and slides in to 200.
        _leftPowerUpOutScreenPosX = x - w;
        _leftPowerUpScreenPosX = (x - w) + w;
        left->SetAnchoredPosition({_leftPowerUpOutScreenPosX, left->AnchoredPosition().y});
    }
    if (auto* right = _rightPowerUp.Get()) {
        const float x = right->AnchoredPosition().x, w = right->Size().x;
        _rightPowerUpOutScreenPosX = x + w;
        _rightPowerUpScreenPosX = (x + w) - w;
        right->SetAnchoredPosition({_rightPowerUpOutScreenPosX, right->AnchoredPosition().y});
    }
}

void UIPowerUpsScreen::SetButtonsInteractable(bool interactable) {
    for (const auto& button : _buttons)
        if (auto* b = button.Get()) b->SetInteractable(interactable);
}
