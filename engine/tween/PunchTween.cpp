/*
 * Evaluates the punch formula without keeping state.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float PunchOffset(float t, int vibrato, float elasticity) {
    // NaN also gives rest. With vibrato 1 and elasticity 0.5, t = 0.75 gives 0.25 * -0.5 = -0.125.
    if (!(t > 0.f) || t >= 1.f) return 0.f;
    const float swings = static_cast<float>(std::max(vibrato, 1));
    float swing = std::sin(2.f * std::numbers::pi_v<float> * swings * t);
    if (swing < 0.f) swing *= std::clamp(elasticity, 0.f, 1.f);
    return (1.f - t) * swing;
}

}  // namespace engine
