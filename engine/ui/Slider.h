#pragma once
#include <array>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The direction in which a slider's fill grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

constexpr std::array<std::pair<SliderDirection, const char*>, 4> EnumEntries(SliderDirection) {
    return {{{SliderDirection::LeftToRight, "LeftToRight"},
             {SliderDirection::RightToLeft, "RightToLeft"},
             {SliderDirection::BottomToTop, "BottomToTop"},
             {SliderDirection::TopToBottom, "TopToBottom"}}};
}

// A value between a minimum and a maximum, shown by stretching a fill
// rectangle's anchors (and placing a handle) along its direction. The value
// is always kept within the range, and rounded to a whole number when the
// slider asks for whole numbers. A display: it does not follow drags.
class Slider : public Component {
public:
    // Designer-set.
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Changing an end keeps the value within the new range.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);
    const Ref<RectTransform>& FillRect() const { return _fillRect; }
    void SetFillRect(RectTransform* fill);
    const Ref<RectTransform>& HandleRect() const { return _handleRect; }
    void SetHandleRect(RectTransform* handle);

    float Value() const { return _value; }
    void SetValue(float value);
    // The value as a fraction of the range (0 for an empty range).
    float NormalizedValue() const;

    template <class B>
    static void Describe(B& b) {
        b.Field("minValue", &Slider::_minValue);
        b.Field("maxValue", &Slider::_maxValue);
        b.Field("wholeNumbers", &Slider::_wholeNumbers);
        b.Field("value", &Slider::_value);
        b.Field("direction", &Slider::_direction);
        b.Field("fillRect", &Slider::_fillRect);
        b.Field("handleRect", &Slider::_handleRect);
    }

protected:
    // Level data may hold any value: bring it into range as the slider starts.
    void OnCreate() override;

private:
    float Constrain(float value) const;
    void UpdateVisuals();

    // Designer-set.
    float _minValue = 0.f;
    float _maxValue = 1.f;
    bool _wholeNumbers = false;
    float _value = 0.f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

}  // namespace engine
