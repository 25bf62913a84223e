/*
 * Hands each set to the backend at once and lets Flush batch them into one Write.
 */
#include "engine/services/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include "engine/services/ServiceTrace.h"

namespace engine {

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Store(key, value);
    _pending = true;
    TraceServiceCall("Prefs.Set", nlohmann::json::array({key, value}));
}

void PreferenceStore::Flush() {
    if (!_pending) return;
    // Cleared whatever Write achieves, so after a failure Flush does nothing until another set.
    _pending = false;
    Write();
}

}  // namespace engine
