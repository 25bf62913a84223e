#pragma once
#include "engine/data/TypeRegistry.h"
#include "game/ui/UIScreen.h"

namespace engine {
class RectTransform;
}

// The fire input panel: there during play, flattened (so that it catches no
// taps) otherwise.
class UIInputScreen : public UIScreen {
public:
    static void Describe(engine::data::TypeBuilder<UIInputScreen>& t);

    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    // Designer-set.
    engine::Ref<engine::RectTransform> _panel;
};
