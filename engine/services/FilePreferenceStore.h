#pragma once
#include <filesystem>
#include <iosfwd>
#include <map>

#include "engine/services/PreferenceStore.h"

namespace engine {

// Preferences kept in `prefs.json` in a save directory: one JSON object of
// key -> integer, rewritten atomically on every set.
//
// Opening never fails. A missing file means no values. A file that cannot be
// read or is not such an object is renamed to `prefs.json.corrupt-<n>` (the
// first free n, counting from 1) and the store starts empty, with one message
// on the error stream. A failed write is reported once; the value stays in
// memory for the rest of the run. The error stream must outlive the store.
class FilePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.json";

    explicit FilePreferenceStore(std::filesystem::path directory, std::ostream& errors);
    explicit FilePreferenceStore(std::filesystem::path directory);

    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;

    const std::filesystem::path& FilePath() const { return _path; }
    // Whether the last write reached the disk.
    bool Saved() const { return _saved; }

protected:
    void Store(const std::string& key, int32_t value) override;

private:
    void Load();
    void MoveAside(const std::string& problem);
    void Save();

    std::filesystem::path _path;
    std::ostream* _errors;
    std::map<std::string, int32_t> _values;
    bool _saved = true;
    bool _writeFailureReported = false;
    bool _keepFileAsItIs = false;  // corrupt, and it could not be moved aside
};

}  // namespace engine
