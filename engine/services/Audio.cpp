/*
 * Hands a cue to the backend's virtual start and then traces it under the cue's name.
 */
#include "engine/services/Audio.h"

#include <string>

#include "engine/services/ServiceTrace.h"

namespace engine {

const char* EnumName(AudioCue cue) {
    switch (cue) {
        case AudioCue::Fire: return "Fire";
        case AudioCue::Hit: return "Hit";
        case AudioCue::EnemyDeath: return "EnemyDeath";
        case AudioCue::Strike: return "Strike";
        case AudioCue::Coin: return "Coin";
        case AudioCue::ChestOpen: return "ChestOpen";
        case AudioCue::PowerUp: return "PowerUp";
        case AudioCue::Win: return "Win";
        case AudioCue::Loss: return "Loss";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new cue lacks a name.
    return "Unknown";
}

void Audio::Play(AudioCue cue) {
    Start(cue);
    TraceServiceCall(std::string("Audio.") + EnumName(cue));
}

}  // namespace engine
