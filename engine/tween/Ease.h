#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

// Easing curves, named by the published easing equations. Each maps the
// progress of a tween, 0 to 1, to how far the value has come; every curve
// gives exactly 0 at 0 and exactly 1 at 1, and Back and Elastic overshoot in
// between.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InOutSine,
    InOutExpo,
    InOutCirc,
    InBack,
    OutBack,
    InBounce,
    OutBounce,
    OutElastic,
    // Swings fully between start and end: (1 - cos(5·pi·t)) / 2, so the value
    // reaches the end three times and returns to the start twice.
    Flash,
};

// Every curve with its name, as designer data writes it.
constexpr std::array<std::pair<Ease, const char*>, 18> EnumEntries(Ease) {
    return {{
        {Ease::Linear, "Linear"},         {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},
        {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},
        {Ease::InOutSine, "InOutSine"},   {Ease::InOutExpo, "InOutExpo"}, {Ease::InOutCirc, "InOutCirc"},
        {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},     {Ease::InBounce, "InBounce"},
        {Ease::OutBounce, "OutBounce"},   {Ease::OutElastic, "OutElastic"}, {Ease::Flash, "Flash"},
    }};
}

// The curve of every tween whose caller names none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// How far a tween with this curve has come at progress t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

std::string_view EnumName(Ease ease);
// The curve with this name (as EnumName writes it), for designer data.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
