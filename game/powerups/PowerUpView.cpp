/*
 * Shows one offered power-up and turns a tap into bus events. Picking a card raises
 * PowerUpSelected, which every enabled card hears, so one pick closes the whole offer.
 */
#include "game/powerups/PowerUpView.h"

#include "engine/core/Context.h"
#include "engine/services/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shared/GameCues.h"
#include "game/powerups/PowerUp.h"
#include "game/shared/EventManager.h"

void PowerUpView::Describe(engine::data::TypeBuilder<PowerUpView>& t) {
    t.Field("_name", &PowerUpView::_name).Field("_image", &PowerUpView::_image).Operation("Select", &PowerUpView::Select);
}

void PowerUpView::Initialize(const std::shared_ptr<PowerUp>& powerUp) {
    _currentPowerUp = powerUp;
    _offered = true;
    _withdrawn = false;
    // A null power-up leaves the old caption and picture, yet the card stays offered and a tap
    // still closes the choice.
    if (!powerUp) return;
    if (auto* name = _name.Get()) name->SetContent(powerUp->Name());
    if (auto* image = _image.Get()) image->SetSprite(powerUp->Image());
}

void PowerUpView::Select() {
    if (!_offered) return;
    // A withdrawn card skips the grant but still raises the closing event below, so the choice
    // does not stay open.
    if (_currentPowerUp && !_withdrawn) _currentPowerUp->Select();
    context().services().Get<engine::Audio>().Play(AudioCueOf(GameCue::PowerUp));
    EventManager::TriggerEvent(CustomEventType::PowerUpSelected);
}

void PowerUpView::OnEnable() { EventManager::AddListener(CustomEventType::PowerUpSelected, this, &PowerUpView::PowerUpSelected); }

void PowerUpView::OnDisable() {
    EventManager::RemoveListener(CustomEventType::PowerUpSelected, this, &PowerUpView::PowerUpSelected);
}

void PowerUpView::PowerUpSelected(const EventParams* /*payload*/) { _offered = false; }
