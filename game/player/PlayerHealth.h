#pragma once
#include "engine/core/Callback.h"
#include "engine/data/TypeRegistry.h"
#include "game/enemies/Health.h"

// The player's health. For now only the numbers and the death the level
// controller waits for; strikes, heals and upgrades come with the player's
// own work.
class PlayerHealth : public Health {
public:
    static void Describe(engine::data::TypeBuilder<PlayerHealth>& t) { Health::Describe(t); }

    PlayerHealth() { _maxHealth = 10.f; }

    engine::Callback<> TookDamage{this, "TookDamage"};
    engine::Callback<> Dead{this, "Dead"};

    void TakeDamage(int damage);
};
