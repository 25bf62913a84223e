/*
 * Loads the integers into a map at construction, answers reads and sets from that map, and
 * rewrites the whole file from it on each save. Load fills the map only from a document that
 * parsed completely, so a bad file leaves the store empty rather than half loaded. A file that
 * must not be replaced sets _keepFileAsItIs, after which Save returns before touching the disk
 * while reads and sets go on working in memory.
 */
#include "engine/services/FilePreferenceStore.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/PreferenceDocument.h"
#include "engine/services/RegularFile.h"

namespace engine {

namespace {

bool IsValidJsonString(const std::string& key) {
    // dump() throws type_error for a string that is not valid UTF-8, such as one holding the byte
    // 0xFF. Testing each key alone lets Save skip that key; otherwise the dump of the whole
    // document would throw and no value would be written.
    try {
        (void)nlohmann::json(key).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path directory, std::ostream& errors)
    : _path(std::move(directory) / FileName), _errors(&errors) {
    Load();
}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path directory)
    : FilePreferenceStore(std::move(directory), std::cerr) {}

// Calls Save directly, since Flush does nothing once the pending mark is cleared, even when that
// write failed.
FilePreferenceStore::~FilePreferenceStore() {
    // Exit: what the last frame set, or what a failed write left unsaved.
    if (Pending() || !_saved) Save();
}

bool FilePreferenceStore::HasKey(const std::string& key) const { return _values.contains(key); }

int32_t FilePreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
}

void FilePreferenceStore::Store(const std::string& key, int32_t value) { _values[key] = value; }

void FilePreferenceStore::Write() { Save(); }

void FilePreferenceStore::Load() {
    // Set before the links are followed, because LeaveAsItIs prints it even when no target is
    // found.
    _shownPath = _path.string();
    std::string problem;
    const std::filesystem::path target = FollowLinks(_path, problem);
    if (target.empty()) {
        LeaveAsItIs(problem);
        return;
    }
    // Resolved once: every save replaces the link's target, in its folder.
    if (target != _path) _shownPath += " (a link to " + target.string() + ")";
    _path = target;

    FileContents file = ReadRegularFile(_path, MaxFileBytes);
    if (file.outcome == FileContents::Outcome::Unreadable) {
        // Left alone, and so is its folder: a link may lead to /dev/zero.
        LeaveAsItIs(file.problem);
        return;
    }
    RemoveStaleTempFiles(_path);
    switch (file.outcome) {
        case FileContents::Outcome::Missing:
        case FileContents::Outcome::Unreadable:
            return;
        case FileContents::Outcome::TooLarge:
            MoveAside(file.problem);
            return;
        case FileContents::Outcome::Read:
            break;
    }
    std::map<std::string, int32_t> values;
    if (std::string bad = ReadPreferenceDocument(file.bytes, values); !bad.empty()) {
        MoveAside(bad);
        return;
    }
    _values = std::move(values);
}

void FilePreferenceStore::LeaveAsItIs(const std::string& problem) {
    // Nothing says the player's progress is not in there: never write over it.
    _keepFileAsItIs = true;
    *_errors << "preferences: " << _shownPath << " " << problem
             << "; it is left as it is and values set in this run are kept in memory only; starting from defaults\n";
}

void FilePreferenceStore::MoveAside(const std::string& problem) {
    std::filesystem::path aside;
    std::error_code exists;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. With
    // prefs.json.corrupt-1 present, n = 2 is picked, and the rename below does not replace the
    // earlier copy.
    for (int n = 1;; ++n) {
        aside = _path;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, exists)) || exists) break;
    }
    std::error_code moveError;
    std::filesystem::rename(_path, aside, moveError);
    *_errors << "preferences: " << _shownPath << " " << problem << "; ";
    if (moveError) {
        // Saving would replace the only copy of what the player had.
        _keepFileAsItIs = true;
        *_errors << "it could not be moved aside (" << moveError.message()
                 << ") and is left as it is; values set in this run are kept in memory only";
    } else {
        *_errors << "it was moved to " << aside.string();
    }
    *_errors << "; starting from defaults\n";
}

void FilePreferenceStore::Save() {
    // Makes Saved() false from the first attempt on, so callers can tell that the values exist in
    // memory only.
    if (_keepFileAsItIs) {
        _saved = false;
        return;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        // A key the file format cannot hold stays in memory only.
        if (IsValidJsonString(key)) document[key] = value;
    }
    const std::string error = ReplaceFileAtomically(_path, document.dump(2) + "\n");
    _saved = error.empty();
    // The reported flag is never reset, so a later failure stays silent even after a success in
    // between; _saved still follows each attempt.
    if (_saved || _writeFailureReported) return;
    _writeFailureReported = true;
    *_errors << "preferences: could not save " << _shownPath << " (" << error
             << "); values set in this run are kept in memory only\n";
}

}  // namespace engine
