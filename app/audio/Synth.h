#pragma once
#include <cstdint>
#include <vector>

// A tiny synthesiser for the game's sound cues: a sound is a few voices, each
// an oscillator (or filtered noise) under an envelope, mixed and scaled into
// 16-bit mono samples. Made in code, so no sound file ships with the game.

enum class SynthWave { Sine, Triangle, Square, Noise };

// One voice: starts `start` seconds into the sound, rises over `attack`, then
// fades smoothly to silence at its end, so no voice ends in a click.
struct SynthTone {
    float start = 0.f;
    float duration = 0.1f;
    SynthWave wave = SynthWave::Sine;
    // The pitch glides from one to the other; for noise they are the corner
    // of its low-pass filter, so the noise dulls or brightens.
    float fromHz = 440.f;
    float toHz = 440.f;
    float gain = 1.f;
    float attack = 0.002f;
};

struct SynthSound {
    std::vector<SynthTone> tones;
    // The loudest sample, as a fraction of full scale: the mix is scaled to
    // it, so cues are balanced against each other and never clip.
    float peak = 0.6f;
    // Of the noise generator, so a sound comes out the same every time.
    uint32_t seed = 1;
};

inline constexpr int SynthSampleRate = 22050;

// The sound's length: the end of its last voice.
float SynthDuration(const SynthSound& sound);
// Renders the sound into samples at `sampleRate`; the same sound gives the same
// samples on every machine and every run.
std::vector<int16_t> RenderSound(const SynthSound& sound, int sampleRate = SynthSampleRate);
