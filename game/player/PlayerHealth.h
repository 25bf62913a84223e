#pragma once
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/CustomEvent.h"
#include "game/shared/Health.h"

// The player's health: strikes lower it, heals and upgrades raise it, and at
// 0 the player is dead for good.
class PlayerHealth : public Health {
public:
    static void Describe(engine::data::TypeBuilder<PlayerHealth>& t) { Health::Describe(t); }

    PlayerHealth() { _maxHealth = 10.f; }

    engine::Callback<> HealthUpgrades{this, "HealthUpgrades"};
    engine::Callback<> TookDamage{this, "TookDamage"};
    engine::Callback<> TookHeal{this, "TookHeal"};
    engine::Callback<> Dead{this, "Dead"};

    // Throws std::invalid_argument("Dont heal me dude") for a negative damage,
    // before changing anything. A dead player feels nothing more.
    void TakeDamage(int damage);
    // One health upgrade: a higher maximum, and the health refilled to it.
    void UpMaxHealth();
    // Listener of the bus's Heal; the payload is ignored. A dead player stays dead.
    void Heal(const EventParams* payload);

    // Above this a strike of one point would no longer change a float health.
    static constexpr float MaxSaneHealth = 16777216.f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RaiseMaxHealth(int64_t levels);

    const int32_t _healAmountInProcents = 20;
    const int32_t _upHealthStep = 3;
};
