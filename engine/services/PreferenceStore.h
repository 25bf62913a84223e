#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Integers kept under string keys between runs. Every write is traced as
// "Prefs.Set" [key, value] whatever the backend, so runs on any backend
// produce the same trace.
//
// A set is kept at once, so that every read after it sees it, and reaches
// durable storage at the next Flush, in one save with every other value set
// since the last one. The front end flushes at the end of each frame and at
// exit, so that what is stored is always the state of some frame's end: a
// purchase never keeps the spent coins without the upgrade they bought.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // The value stored under `key`, or `fallback` when there is none.
    virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) const = 0;
    void SetInt(const std::string& key, int32_t value);

    // Writes what was set since the last flush in one save; nothing when
    // nothing was set.
    void Flush();
    // Whether a value was set since the last flush.
    bool Pending() const { return _pending; }

protected:
    virtual void Store(const std::string& key, int32_t value) = 0;
    // Writes every value at once; a backend with nothing to write has nothing to do.
    virtual void Write() {}

private:
    bool _pending = false;
};

}  // namespace engine
