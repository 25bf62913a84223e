#pragma once
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

// How a tween runs, besides its value and duration. Written with designated
// initializers, in this order: {.ease = Ease::OutBack, .delay = 0.5f,
// .onComplete = [this] { ... }}.
struct TweenOptions {
    Ease ease = DefaultEase;
    // Seconds of game time before the tween starts and reads its start value.
    float delay = 0.f;
    // Called once when the tween reaches its end, never when it is cancelled
    // or its target is destroyed. It may start, cancel or destroy anything.
    std::function<void()> onComplete = {};
};

}  // namespace engine
