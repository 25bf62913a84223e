#pragma once
#include <cstdint>
#include <vector>

#include "app/audio/Synth.h"
#include "game/shared/GameCues.h"

// What each cue sounds like, as a recipe for the synthesiser; every audio
// backend renders its buffers from these once, at start.
const SynthSound& CueSound(GameCue cue);
// The cue rendered at the synthesiser's rate.
std::vector<int16_t> CueSamples(GameCue cue);
