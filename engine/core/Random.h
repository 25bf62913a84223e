#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's seedable random source. The ranges are mapped by hand rather
// than with the standard distributions, whose results differ between standard
// libraries: a seed gives the same run on every platform.
class Random {
public:
    explicit Random(uint32_t seed = 0) : _engine(seed) {}

    void Seed(uint32_t seed) { _engine.seed(seed); }

    // An integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();

private:
    std::mt19937 _engine;
};

}  // namespace engine
