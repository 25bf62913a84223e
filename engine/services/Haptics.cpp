/*
 * Plays an impact through the backend, then traces it by name; the Light, Medium and Heavy
 * shortcuts all pass through here.
 */
#include "engine/services/Haptics.h"

#include <string>

#include "engine/services/ServiceTrace.h"

namespace engine {

const char* EnumName(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return "Light";
        case HapticImpact::Medium: return "Medium";
        case HapticImpact::Heavy: return "Heavy";
    }
    // Only a value outside the enumerators gets here.
    return "Unknown";
}

void Haptics::Impact(HapticImpact impact) {
    Play(impact);
    TraceServiceCall(std::string("Haptics.") + EnumName(impact));
}

}  // namespace engine
