#include "engine/services/FilePreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/services/AtomicFile.h"

namespace engine {

namespace {

// The whole file, or nothing with `error` set; a missing file is not an error.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error, bool& missing) {
    missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Nothing there, not even the directory: a fresh start, not a fault.
        if (errno == ENOENT || errno == ENOTDIR) {
            missing = true;
        } else {
            error = std::string("cannot be opened: ") + std::strerror(errno);
        }
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// The library's messages start with an internal tag; the rest names the
// line, the column and what was expected.
std::string ParseProblem(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    const size_t tagEnd = what.find("] ");
    if (what.starts_with("[json.exception.") && tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
    return "is not valid JSON (" + what + ", byte " + std::to_string(e.byte) + ")";
}

std::string Quoted(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Empty when `value` is a 32-bit integer, otherwise what is wrong with it.
std::string ValueProblem(const std::string& key, const nlohmann::json& value) {
    const std::string where = "the value of " + Quoted(key) + " ";
    if (value.is_number_integer()) {
        // Unsigned values above the signed 64-bit range are out of range too.
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}) {
            return where + "(" + value.dump() + ") is outside the 32-bit integer range";
        }
        const int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            return where + "(" + value.dump() + ") is outside the 32-bit integer range";
        }
        return {};
    }
    const std::string type = value.type_name();
    const std::string article = std::string("aeiou").find(type[0]) == std::string::npos ? "a " : "an ";
    return where + "(" + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ") is " +
           (value.is_number() ? std::string("not a whole number") : article + type + ", not an integer");
}

bool IsValidJsonString(const std::string& key) {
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

bool FilePreferenceStore::HasKey(const std::string& key) const { return _values.contains(key); }

int32_t FilePreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
}

void FilePreferenceStore::Store(const std::string& key, int32_t value) {
    _values[key] = value;
    Save();
}

void FilePreferenceStore::Load() {
    // Left by a writer that was killed before its rename; never a valid state.
    std::error_code ignored;
    std::filesystem::remove(AtomicTempPath(_path), ignored);

    std::string error;
    bool missing = false;
    const std::optional<std::string> text = ReadFile(_path, error, missing);
    if (missing) return;
    if (!text) {
        MoveAside(error);
        return;
    }

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        MoveAside(ParseProblem(e));
        return;
    }
    if (!document.is_object()) {
        MoveAside(std::string("holds JSON of type ") + document.type_name() + ", not an object of key -> integer");
        return;
    }
    std::map<std::string, int32_t> values;
    for (const auto& [key, value] : document.items()) {
        if (std::string problem = ValueProblem(key, value); !problem.empty()) {
            MoveAside(problem);
            return;
        }
        values[key] = value.get<int32_t>();
    }
    _values = std::move(values);
}

void FilePreferenceStore::MoveAside(const std::string& problem) {
    std::filesystem::path aside;
    std::error_code exists;
    for (int n = 1;; ++n) {
        aside = _path;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, exists) || exists) break;
    }
    std::error_code moveError;
    std::filesystem::rename(_path, aside, moveError);
    *_errors << "preferences: " << _path.string() << " " << problem << "; ";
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
    if (_saved || _writeFailureReported) return;
    _writeFailureReported = true;
    *_errors << "preferences: could not save " << _path.string() << " (" << error
             << "); values set in this run are kept in memory only\n";
}

}  // namespace engine
