#pragma once
#include <cstdint>
#include <vector>

#include "app/audio/Synth.h"
#include "engine/services/Audio.h"

// What each cue sounds like, as a recipe for the synthesiser; every audio
// backend renders its buffers from these once, at start.
const SynthSound& CueSound(engine::AudioCue cue);
// The cue rendered at the synthesiser's rate.
std::vector<int16_t> CueSamples(engine::AudioCue cue);
