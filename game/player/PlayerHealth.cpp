#include "game/player/PlayerHealth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/services/Audio.h"
#include "engine/services/Haptics.h"
#include "game/shared/GameCues.h"
#include "game/shared/EventManager.h"
#include "game/shared/LevelChoice.h"
#include "game/shared/SavedProgress.h"

// The saved level comes from a file a player can edit: a level below 0 counts
// as none (the save is left as it is), and a huge one cannot overflow.
void PlayerHealth::OnCreate() {
    RaiseMaxHealth(SavedHealthLevel());
    _currentHealth = _maxHealth;
}

void PlayerHealth::OnEnable() { EventManager::AddListener(CustomEventType::Heal, this, &PlayerHealth::Heal); }

void PlayerHealth::OnDisable() { EventManager::RemoveListener(CustomEventType::Heal, this, &PlayerHealth::Heal); }

void PlayerHealth::TakeDamage(int damage) {
    if (damage < 0) throw std::invalid_argument("Dont heal me dude");
    if (_currentHealth <= 0.f) return;
    context().services().Get<engine::Haptics>().Medium();
    context().services().Get<engine::Audio>().Play(AudioCueOf(GameCue::Strike));
    _currentHealth = std::clamp(_currentHealth - static_cast<float>(damage), 0.f, _maxHealth);
    TookDamage.Raise();
    if (_currentHealth <= 0.f) Dead.Raise();
}

void PlayerHealth::UpMaxHealth() {
    RaiseMaxHealth(1);
    _currentHealth = _maxHealth;
    HealthUpgrades.Raise();
}

// A heal tapped in the moment the level is lost must not bring the player back.
void PlayerHealth::Heal(const EventParams*) {
    if (_currentHealth <= 0.f) return;
    // The default rounding mode rounds halves to the even neighbour.
    const float amount = std::nearbyint(_maxHealth / 100.f * static_cast<float>(_healAmountInProcents));
    _currentHealth = std::clamp(_currentHealth + amount, 0.f, _maxHealth);
    TookHeal.Raise();
}

void PlayerHealth::RaiseMaxHealth(int64_t levels) {
    const int64_t added = levels * _upHealthStep;
    _maxHealth = std::min(_maxHealth + static_cast<float>(added), std::max(_maxHealth, MaxSaneHealth));
}
