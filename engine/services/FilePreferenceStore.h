#pragma once
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>

#include "engine/services/PreferenceStore.h"

namespace engine {

// Preferences kept in `prefs.json` in a save directory: one JSON object of
// key -> integer, rewritten atomically by each flush that follows a set, and
// by the destructor when a set is still unwritten. When `prefs.json` is a
// symbolic link, the link is followed once at opening and every save
// replaces its target, so the link stays.
//
// Opening never fails. A missing file means no values. A file whose content
// is not such an object (or is larger than MaxFileBytes) is a corrupt save:
// it is renamed to `prefs.json.corrupt-<n>` (the first free n, counting
// from 1) and the store starts empty, with one message on the error stream.
// A file that cannot be read for any other reason (no permission, not a
// regular file, a loop of links) may still hold the player's progress: it is
// left where it is and never written over; the run keeps its values in
// memory only, with one message. A failed write is reported once; the values
// stay in memory, go with the next write, and are tried once more at exit.
// The error stream must outlive the store.
class FilePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.json";
    // A save of a few dozen keys takes a few hundred bytes; far past that,
    // the file is not one.
    static constexpr size_t MaxFileBytes = size_t{1} << 20;

    explicit FilePreferenceStore(std::filesystem::path directory, std::ostream& errors);
    explicit FilePreferenceStore(std::filesystem::path directory);
    ~FilePreferenceStore() override;

    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;

    // The file written: past the link when `prefs.json` is one.
    const std::filesystem::path& FilePath() const { return _path; }
    // Whether the last write reached the disk.
    bool Saved() const { return _saved; }

protected:
    void Store(const std::string& key, int32_t value) override;
    void Write() override;

private:
    void Load();
    void MoveAside(const std::string& problem);
    void LeaveAsItIs(const std::string& problem);
    void Save();

    std::filesystem::path _path;  // the file itself, past any link
    std::string _shownPath;       // for messages: as given, and where a link led
    std::ostream* _errors;
    std::map<std::string, int32_t> _values;
    bool _saved = true;
    bool _writeFailureReported = false;
    bool _keepFileAsItIs = false;  // unreadable, or corrupt and it could not be moved aside
};

}  // namespace engine
