/*
 * Keeps a number within a range and shows it by setting the anchors of two optional rectangles.
 * Changes to the value, the ends or the whole-number mode pass through Constrain and then
 * UpdateVisuals, while changes of direction or rectangle only update the visuals. Nothing is
 * recomputed per frame.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::OnCreate() {
    _value = Constrain(_value);
    UpdateVisuals();
}

void Slider::SetMinValue(float min) {
    // The new end must be stored first, because SetValue clamps the old value against it. A value
    // cut by a narrower range does not come back when the range widens.
    _minValue = min;
    SetValue(_value);
}

void Slider::SetMaxValue(float max) {
    _maxValue = max;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect.Reset(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect.Reset(handle);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    _value = Constrain(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0.f;
    // A reversed range works too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.f, 1.f);
}

float Slider::Constrain(float value) const {
    // NaN has to go before the clamp, whose comparisons would all be false and let it through.
    if (std::isnan(value)) value = _minValue;
    // A range given the wrong way round is still a range.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    if (!_wholeNumbers) return value;
    // The nearest whole number inside the range; ends that are not whole may
    // leave none, and then the clamped value stands.
    float whole = std::round(value);
    // In 0 to 2.6, the value 2.6 rounds to 3 and drops to 2. In 0.2 to 0.8, 0.5 goes to 1, then 0,
    // then 1 again, so 0.5 stands.
    if (whole > high) whole = std::floor(high);
    if (whole < low) whole = std::ceil(low);
    return whole >= low && whole <= high ? whole : value;
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = (_direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft) ? 0 : 1;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = _fillRect.Get()) {
        glm::vec2 min = fill->AnchorMin();
        glm::vec2 max = fill->AnchorMax();
        // Only the slider's axis is written; the other keeps its anchors. Reversed, a fraction of
        // 0.25 fills from 0.75 to 1.
        min[axis] = reversed ? 1.f - n : 0.f;
        max[axis] = reversed ? 1.f : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 min = handle->AnchorMin();
        glm::vec2 max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.f - n : n;
        handle->SetAnchors(min, max);
    }
}

}  // namespace engine
