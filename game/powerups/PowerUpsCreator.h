#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class PowerUp;
class PowerUpView;

// Fills the cards of an offer with power-ups drawn at random, no power-up on
// two cards of one offer. Nothing is remembered between offers.
class PowerUpsCreator : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<PowerUpsCreator>& t);

    void CreateNewPowerUps();
    // Every card of the offer on show grants nothing from now on.
    void WithdrawPowerUps();

private:
    int DrawIndex();

    // Designer-set; the cards fill from the object and its active children.
    std::vector<engine::Ref<PowerUpView>> _powerUpViews;
    std::vector<std::shared_ptr<PowerUp>> _powerUps;
    // Run-time.
    std::shared_ptr<PowerUp> _lastPowerUp;
    int _randomIndex = 0;
};
