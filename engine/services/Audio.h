#pragma once
#include <array>

namespace engine {

// The short sounds the game plays, one per moment a player should hear.
enum class AudioCue { Fire, Hit, EnemyDeath, Strike, Coin, ChestOpen, PowerUp, Win, Loss };
inline constexpr std::array<AudioCue, 9> AllAudioCues = {AudioCue::Fire,      AudioCue::Hit,     AudioCue::EnemyDeath,
                                                         AudioCue::Strike,    AudioCue::Coin,    AudioCue::ChestOpen,
                                                         AudioCue::PowerUp,   AudioCue::Win,     AudioCue::Loss};
const char* EnumName(AudioCue cue);

// Sound cues heard through the device. Every cue is traced as "Audio.Fire",
// "Audio.Hit", ... whatever the backend, so a run's trace does not depend on
// whether the machine can make a sound.
class Audio {
public:
    virtual ~Audio() = default;

    void Play(AudioCue cue);

protected:
    virtual void Start(AudioCue cue) = 0;
};

}  // namespace engine
