/*
 * Picks the save directory from an explicit choice or the environment, and creates it.
 * ResolveSaveDirectory only computes a path; the disk is touched by CreateSaveDirectory alone.
 */
#include "engine/services/SaveDirectory.h"

#include <cstdlib>
#include <ostream>
#include <system_error>

namespace engine {

namespace {
// Copies the value out of the process environment; a variable set to nothing gives an empty
// string, not nullopt.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}
}  // namespace

SaveDirectoryEnvironment SaveDirectoryEnvironment::FromProcess() {
    return {Variable("XDG_DATA_HOME"), Variable("HOME")};
}

std::filesystem::path ResolveSaveDirectory(const std::optional<std::filesystem::path>& explicitDirectory,
                                           const SaveDirectoryEnvironment& environment, const std::string& appName) {
    if (explicitDirectory && !explicitDirectory->empty()) return *explicitDirectory;
    // An empty path is not absolute, so this one test also skips an empty value.
    if (environment.xdgDataHome && std::filesystem::path(*environment.xdgDataHome).is_absolute()) {
        return std::filesystem::path(*environment.xdgDataHome) / appName;
    }
    if (environment.home && !environment.home->empty()) {
        return std::filesystem::path(*environment.home) / ".local" / "share" / appName;
    }
    return appName;
}

bool CreateSaveDirectory(const std::filesystem::path& directory, std::ostream& errors) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // Checks the result as well as the error, since a path that exists but is no directory must
    // not pass.
    if (!error && std::filesystem::is_directory(directory, error)) return true;
    errors << "save directory: cannot create " << directory.string() << " ("
           << (error ? error.message() : std::string("a file of that name is in the way")) << ")\n";
    return false;
}

}  // namespace engine
