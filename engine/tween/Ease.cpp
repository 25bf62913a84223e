/*
 * Computes the easing curves and converts them to and from their names. Evaluate settles the ends
 * first, so the formulas only see t strictly between 0 and 1. Both name lookups scan the same
 * table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Overshoot of the Back curves (about 10 %).
constexpr float BackOvershoot = 1.70158f;
// Half-swings of the Flash curve; odd, so that the curve ends on the end value.
constexpr float FlashHalfSwings = 5.f;

// Four parabolas of equal steepness, each shifted to its own lowest point. The first climbs from 0
// to 1 at t = 1/2.75, about 0.364; the others dip to 0.75, 0.9375 and 0.984375 and return to 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The argument only selects the overload of EnumEntries; its value is not used.
constexpr auto Names = EnumEntries(Ease{});

}  // namespace

// A NaN progress fails the first test and gives 0.
float Evaluate(Ease ease, float t) {
    // The ends are exact for every curve, whatever the formula gives there in
    // floating point: a finished tween sits exactly on its end value.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
        // Both halves meet at 0.5: 2 * 0.25 on the left, 1 - 1/2 on the right.
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.f) / 2.f;
        // Near the ends this formula gives about 0.0005 and 0.9995, so the exact ends come from
        // the tests above.
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - std::pow(2.f * t, 2.f))) / 2.f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
        // Runs below 0 before it climbs: about -0.088 at t = 0.5.
        case Ease::InBack: return (BackOvershoot + 1.f) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + (BackOvershoot + 1.f) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::OutElastic: return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * (2.f * Pi / 3.f)) + 1.f;
        // With five half-swings the value is 1 at t = 0.2 and back at 0 at t = 0.4.
        case Ease::Flash: return (1.f - std::cos(FlashHalfSwings * Pi * t)) / 2.f;
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

std::string_view EnumName(Ease ease) {
    for (const auto& [value, name] : Names)
        if (value == ease) return name;
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [value, text] : Names)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace engine
