#include "app/audio/CueSounds.h"

#include <array>

namespace {

using W = SynthWave;

// Notes of the tunes, in hertz.
constexpr float C4 = 261.63f, Eb4 = 311.13f, G4 = 392.f, C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f,
                E6 = 1318.5f, A6 = 1760.f;

// Short and quiet where a cue repeats often (fire, hit, coin), longer and
// fuller for the rare moments (the chest, the end of a level).
SynthSound Make(GameCue cue) {
    switch (cue) {
        case GameCue::Fire:  // the bowstring's twang
            return {{{0.f, 0.22f, W::Triangle, 330.f, 150.f, 1.f, 0.002f},
                     {0.f, 0.06f, W::Noise, 4000.f, 1500.f, 0.5f, 0.001f}},
                    0.55f, 11};
        case GameCue::Hit:  // a dull thud
            return {{{0.f, 0.14f, W::Sine, 150.f, 55.f, 1.f, 0.002f},
                     {0.f, 0.05f, W::Noise, 1200.f, 300.f, 0.6f, 0.001f}},
                    0.6f, 12};
        case GameCue::EnemyDeath:  // a low falling groan
            return {{{0.f, 0.5f, W::Triangle, 260.f, 70.f, 1.f, 0.01f},
                     {0.f, 0.5f, W::Sine, 130.f, 35.f, 0.6f, 0.01f}},
                    0.55f, 13};
        case GameCue::Strike:  // wood crunching
            return {{{0.f, 0.3f, W::Noise, 3000.f, 300.f, 1.f, 0.002f},
                     {0.f, 0.22f, W::Sine, 90.f, 45.f, 0.7f, 0.002f}},
                    0.75f, 14};
        case GameCue::Coin:  // two bright blips
            return {{{0.f, 0.06f, W::Square, E6, E6, 0.8f, 0.002f},
                     {0.05f, 0.11f, W::Square, A6, A6, 0.8f, 0.002f}},
                    0.4f, 15};
        case GameCue::ChestOpen:  // a rising arpeggio
            return {{{0.f, 0.2f, W::Triangle, C5, C5, 0.8f, 0.004f},
                     {0.08f, 0.2f, W::Triangle, E5, E5, 0.8f, 0.004f},
                     {0.16f, 0.2f, W::Triangle, G5, G5, 0.8f, 0.004f},
                     {0.24f, 0.3f, W::Triangle, C6, C6, 0.9f, 0.004f}},
                    0.55f, 16};
        case GameCue::PowerUp:  // a bell: a tone and its bright partials
            return {{{0.f, 0.8f, W::Sine, 1568.f, 1568.f, 1.f, 0.003f},
                     {0.f, 0.6f, W::Sine, 2352.f, 2352.f, 0.5f, 0.003f},
                     {0.f, 0.35f, W::Sine, 3136.f, 3136.f, 0.25f, 0.003f}},
                    0.5f, 17};
        case GameCue::Win:  // a short major jingle
            return {{{0.f, 0.14f, W::Triangle, C5, C5, 0.8f, 0.004f},
                     {0.12f, 0.14f, W::Triangle, E5, E5, 0.8f, 0.004f},
                     {0.24f, 0.14f, W::Triangle, G5, G5, 0.8f, 0.004f},
                     {0.36f, 0.5f, W::Triangle, C6, C6, 1.f, 0.004f},
                     {0.36f, 0.5f, W::Sine, C5, C5, 0.5f, 0.004f}},
                    0.6f, 18};
        case GameCue::Loss:  // a falling minor line that sags at its end
            return {{{0.f, 0.26f, W::Triangle, G4, G4, 0.9f, 0.006f},
                     {0.22f, 0.26f, W::Triangle, Eb4, Eb4, 0.9f, 0.006f},
                     {0.44f, 0.5f, W::Triangle, C4, C4 * 0.94f, 1.f, 0.006f}},
                    0.6f, 19};
    }
    return {};
}

}  // namespace

const SynthSound& CueSound(GameCue cue) {
    static const auto sounds = [] {
        std::array<SynthSound, AllGameCues.size()> all;
        for (GameCue c : AllGameCues) all[AudioCueOf(c).id] = Make(c);
        return all;
    }();
    return sounds[AudioCueOf(cue).id];
}

std::vector<int16_t> CueSamples(GameCue cue) { return RenderSound(CueSound(cue)); }
