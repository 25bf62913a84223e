#pragma once

namespace engine {

// `count` particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.f;
    int count = 10;

    template <class B>
    static void Describe(B& b) {
        b.Field("time", &ParticleBurst::time);
        b.Field("count", &ParticleBurst::count);
    }
};

}  // namespace engine
