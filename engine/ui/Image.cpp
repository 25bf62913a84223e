/*
 * Cuts an image's rectangle along one axis to its fill amount, measured from either end.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::SetFillAmount(float amount) { _fillAmount = amount > 0.f ? (amount < 1.f ? amount : 1.f) : 0.f; }

Rect Image::FilledRect(const Rect& full) const {
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : _fillMethod == FillMethod::Vertical ? 1 : -1;
    if (axis < 0) return full;
    Rect filled = full;
    // A designer may have written any number into the field directly.
    const float amount = _fillAmount > 0.f ? (_fillAmount < 1.f ? _fillAmount : 1.f) : 0.f;
    // For an extent from 100 to 300 and an amount of 0.25 the length is 50: Start keeps 100 to
    // 150, End keeps 250 to 300.
    const float length = (full.max[axis] - full.min[axis]) * amount;
    if (_fillOrigin == FillOrigin::Start) filled.max[axis] = full.min[axis] + length;
    else filled.min[axis] = full.max[axis] - length;
    return filled;
}

}  // namespace engine
