#include "engine/services/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"

namespace engine {

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Store(key, value);
    Context* context = Context::CurrentOrNull();
    if (context && context->trace().Enabled()) {
        context->trace().Emit("Prefs.Set", nullptr, nlohmann::json::array({key, value}));
    }
}

}  // namespace engine
