#pragma once
#include "engine/services/Audio.h"

namespace engine {

// Plays nothing: the headless runner's and the tests' audio.
class SilentAudio : public Audio {
protected:
    void Start(AudioCue) override {}
};

}  // namespace engine
