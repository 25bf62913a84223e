#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class PlayerHealth;

// The player's root component, through which other parts reach the player.
// Its effects arrive with the player's own work; the win is announced.
class Player : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Player>& t);

    engine::Callback<> Won{this, "Won"};

    PlayerHealth* Health() const;
    void Win() { Won.Raise(); }
};
