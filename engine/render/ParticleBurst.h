#pragma once

namespace engine {

// The most particles a system may hold or a burst emit: level data above it
// is refused, as every particle is allocated.
constexpr int MaxParticleCount = 10000;

// `count` particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.f;
    int count = 10;

    template <class B>
    static void Describe(B& b) {
        b.Field("time", &ParticleBurst::time);
        b.Field("count", &ParticleBurst::count, 0, MaxParticleCount);
    }
};

}  // namespace engine
