#pragma once
#include <map>

#include "engine/services/PreferenceStore.h"

namespace engine {

// Keeps the values for the life of the object only; for tests and for runs
// that must leave nothing behind.
class MemoryPreferenceStore : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(std::map<std::string, int32_t> values) : _values(std::move(values)) {}

    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
    const std::map<std::string, int32_t>& Values() const { return _values; }

protected:
    void Store(const std::string& key, int32_t value) override { _values[key] = value; }

private:
    std::map<std::string, int32_t> _values;
};

}  // namespace engine
