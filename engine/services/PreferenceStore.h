#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Integers kept under string keys between runs. Every write is traced as
// "Prefs.Set" [key, value] whatever the backend, so runs on any backend
// produce the same trace.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // The value stored under `key`, or `fallback` when there is none.
    virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) const = 0;
    void SetInt(const std::string& key, int32_t value);

protected:
    virtual void Store(const std::string& key, int32_t value) = 0;
};

}  // namespace engine
