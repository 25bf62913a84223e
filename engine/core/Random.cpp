/*
 * Maps raw 32-bit engine draws to bounded integers and floats.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracts in 64 bits because the distance from INT_MIN to INT_MAX overflows int.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    // For a span of 10 the limit is 4294967290, so the top six values are drawn again.
    uint32_t draw;
    do {
        draw = static_cast<uint32_t>(_engine());
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + draw % span);
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(static_cast<uint32_t>(_engine())) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
