#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/CustomEvent.h"

class PowerUp;
namespace engine {
class Image;
class Text;
}

// One card of the power-up choice: shows a power-up and, when tapped, grants
// it and closes the choice. The cards stay tappable while they slide out, so
// once any card of an offer is picked the others refuse until the next offer.
class PowerUpView : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<PowerUpView>& t);

    const std::shared_ptr<PowerUp>& CurrentPowerUp() const { return _currentPowerUp; }

    void Initialize(const std::shared_ptr<PowerUp>& powerUp);
    // Bound to the card's button: the power-up's own event first, then
    // PowerUpSelected, so its receiver acts before the game runs again.
    void Select();
    // The level is decided: a pick still closes the choice, but grants
    // nothing, until the card is given a new offer.
    void Withdraw() { _withdrawn = true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PowerUpSelected(const EventParams* payload);

    // Designer-set.
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Image> _image;
    // Run-time.
    std::shared_ptr<PowerUp> _currentPowerUp;
    // From Initialize until a card of the offer is picked.
    bool _offered = false;
    bool _withdrawn = false;
};
