#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// A short sound the game names: the backend finds its sound by `id`, the
// trace by `name`; the engine reads neither.
struct AudioCue {
    std::size_t id = 0;
    std::string_view name;
};

// Sound cues heard through the device. Every cue is traced as "Audio." and
// its name whatever the backend, so a run's trace does not depend on whether
// the machine can make a sound.
class Audio {
public:
    virtual ~Audio() = default;

    void Play(AudioCue cue);

protected:
    virtual void Start(AudioCue cue) = 0;
};

}  // namespace engine
