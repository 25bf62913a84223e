#include "game/player/PlayerHealth.h"

#include <algorithm>
#include <stdexcept>

void PlayerHealth::TakeDamage(int damage) {
    if (damage < 0) throw std::invalid_argument("Dont heal me dude");
    if (_currentHealth <= 0.f) return;
    _currentHealth = std::max(0.f, _currentHealth - static_cast<float>(damage));
    TookDamage.Raise();
    if (_currentHealth <= 0.f) Dead.Raise();
}
