#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class PlayerHealth;
class PlayerEffects;

// The player's root component, through which other parts reach the player:
// its health, and the effects of its death and of the win.
class Player : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Player>& t);

    PlayerHealth* Health() const { return _health.Get(); }
    // Called by the level controller at the win.
    void Win();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<PlayerHealth> _health;
    engine::Ref<PlayerEffects> _effects;
};
