#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

// The player's health. For now only the numbers and the death the level
// controller waits for; strikes, heals and upgrades come with the player's
// own work.
class PlayerHealth : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<PlayerHealth>& t) { t.Field("_maxHealth", &PlayerHealth::_maxHealth); }

    engine::Callback<> TookDamage{this, "TookDamage"};
    engine::Callback<> Dead{this, "Dead"};

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _maxHealth; }
    void TakeDamage(int damage);

protected:
    void OnCreate() override { _currentHealth = _maxHealth; }

private:
    float _maxHealth = 10.f;
    float _currentHealth = 0.f;
};
