/*
 * Renders a sound in two passes: the tones are first added together as floats, then the finished
 * mix is scaled so that its loudest sample lands on the requested peak. The end of the last tone
 * sets the length of the mix, and each tone is added at its own offset. The noise tones draw in
 * list order from one generator seeded per sound, so reordering them changes the samples.
 */
#include "app/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// xorshift32: small, fast and the same everywhere, unlike the standard
// library's distributions.
class NoiseSource {
public:
    // A state of zero would stay zero through the shifts and xors, so seed 0 is swapped for a
    // nonzero constant.
    explicit NoiseSource(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1).
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The top 24 bits fit a float exactly. Over 2^23 they run from 0 to just under 2: 0x800000
        // gives 1, which becomes 0.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.f;
    }

private:
    uint32_t _state;
};

float Oscillator(SynthWave wave, double phase) {
    constexpr double Tau = 2.0 * std::numbers::pi;
    switch (wave) {
        case SynthWave::Sine: return static_cast<float>(std::sin(Tau * phase));
        // Needs a phase within one turn: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        case SynthWave::Triangle: return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        // A rounded square: bright, without the aliasing of a hard edge at a
        // low sample rate.
        case SynthWave::Square: return static_cast<float>(std::tanh(4.0 * std::sin(Tau * phase)) / std::tanh(4.0));
        case SynthWave::Noise: return 0.f;
    }
    return 0.f;
}

// The fade is squared, so with a duration of 0.1 the level at 0.05 s is 0.5 * 0.5 = 0.25. An
// attack of zero starts at full level.
float Envelope(const SynthTone& tone, float t) {
    const float rise = tone.attack > 0.f ? std::min(1.f, t / tone.attack) : 1.f;
    const float left = std::max(0.f, 1.f - t / tone.duration);
    return rise * left * left;
}

void Mix(const SynthTone& tone, int sampleRate, NoiseSource& noise, std::vector<float>& out) {
    const auto first = static_cast<size_t>(std::lround(tone.start * static_cast<float>(sampleRate)));
    const auto count = static_cast<size_t>(std::lround(tone.duration * static_cast<float>(sampleRate)));
    const double rate = sampleRate;
    // Gliding in the logarithm gives equal pitch ratios in equal times: 440 to 880 Hz passes 622
    // Hz halfway. If either end is not positive, the pitch stays at fromHz.
    const double glide = tone.fromHz > 0.f && tone.toHz > 0.f ? std::log(tone.toHz / tone.fromHz) : 0.0;
    double phase = 0.0;
    float lowPass = 0.f;
    // The offset, the count and the mix length are rounded separately, so a tone's last sample can
    // fall just past the buffer.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / rate);
        const double hz = tone.fromHz * std::exp(glide * (static_cast<double>(i) / static_cast<double>(count)));
        float sample;
        if (tone.wave == SynthWave::Noise) {
            const auto k = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / rate));
            lowPass += k * (noise.Next() - lowPass);
            sample = lowPass;
        } else {
            sample = Oscillator(tone.wave, phase);
            // The phase is summed step by step, so a changing pitch bends the wave without a jump.
            phase += hz / rate;
            phase -= std::floor(phase);
        }
        out[first + i] += tone.gain * Envelope(tone, t) * sample;
    }
}

}  // namespace

float SynthDuration(const SynthSound& sound) {
    float end = 0.f;
    for (const SynthTone& tone : sound.tones) end = std::max(end, tone.start + tone.duration);
    return end;
}

std::vector<int16_t> RenderSound(const SynthSound& sound, int sampleRate) {
    const long length = std::lround(SynthDuration(sound) * static_cast<float>(sampleRate));
    std::vector<float> mix(static_cast<size_t>(length), 0.f);
    NoiseSource noise(sound.seed);
    for (const SynthTone& tone : sound.tones) Mix(tone, sampleRate, noise, mix);

    float loudest = 0.f;
    for (float s : mix) loudest = std::max(loudest, std::abs(s));
    // A silent mix keeps scale 0 instead of dividing by zero. The clamp keeps the loudest sample
    // within 32767, so the cast to 16 bits fits; a peak of 0.6 puts it at 19660.
    const float scale = loudest > 0.f ? std::clamp(sound.peak, 0.f, 1.f) * 32767.f / loudest : 0.f;
    std::vector<int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [scale](float s) { return static_cast<int16_t>(std::lround(s * scale)); });
    return samples;
}
