/*
 * Answers lookups from the in-memory map; reading an absent key returns the fallback and does not
 * insert it.
 */
#include "engine/services/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return _values.contains(key); }

int32_t MemoryPreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
}

}  // namespace engine
