#pragma once
#include "engine/data/TypeRegistry.h"
#include "game/ui/UIScreen.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The start text and the background behind it, shown as laid out until play
// starts.
class UIStartScreen : public UIScreen {
public:
    static void Describe(engine::data::TypeBuilder<UIStartScreen>& t);

    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    // Designer-set.
    engine::Ref<engine::RectTransform> _startText;
    engine::Ref<engine::Image> _background;
};
