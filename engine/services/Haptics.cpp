#include "engine/services/Haptics.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Context.h"

namespace engine {

const char* EnumName(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return "Light";
        case HapticImpact::Medium: return "Medium";
        case HapticImpact::Heavy: return "Heavy";
    }
    return "Unknown";
}

void Haptics::Impact(HapticImpact impact) {
    Play(impact);
    Context* context = Context::CurrentOrNull();
    if (context && context->trace().Enabled()) {
        context->trace().Emit(std::string("Haptics.") + EnumName(impact), nullptr, nlohmann::json::array());
    }
}

}  // namespace engine
