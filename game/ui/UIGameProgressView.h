#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// The level progress bar between the current and the next level's markers.
class UIGameProgressView : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<UIGameProgressView>& t);

    void Initialize(int sliderMaxValue, int currentLevelIndex, int nextLevelIndex);
    void MoveProgressSlider(float moveDuaration, float moveValue);

private:
    void TryToChangeNextLevelIcon();

    // Designer-set.
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _currentLevelText;
    engine::Ref<engine::Text> _nextLevelText;
    engine::Ref<engine::Image> _currentLevelImage;
    engine::Ref<engine::Image> _nextLevelImage;
};
