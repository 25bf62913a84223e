#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class Button;
class Text;
}

// One button of the upgrade shop: its price, or "MAX" once complete. Buttons
// start interactable and only ever stop being so.
class UIUpgradeView : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<UIUpgradeView>& t);

    static constexpr const char* Max = "MAX";

    void MaxGrades();
    // Leaves the button as it is.
    void SetPrice(int32_t price);
    void DisableButton();

    // What a player sees of it.
    const engine::Button* GetButton() const { return _button.Get(); }
    const engine::Text* GetPriceText() const { return _price.Get(); }

private:
    // Designer-set.
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _price;
};
