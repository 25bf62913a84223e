/*
 * Hands a cue to the backend's Start, then traces its name, so a throwing Start leaves no trace.
 */
#include "engine/services/Audio.h"

#include <string>

#include "engine/services/ServiceTrace.h"

namespace engine {

void Audio::Play(AudioCue cue) {
    Start(cue);
    TraceServiceCall(std::string("Audio.").append(cue.name));
}

}  // namespace engine
