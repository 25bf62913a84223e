#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {

// What the save directory depends on besides the command line, passed in
// rather than read so that the rule can be tested.
struct SaveDirectoryEnvironment {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;

    // The values of XDG_DATA_HOME and HOME of this process.
    static SaveDirectoryEnvironment FromProcess();
};

// Where an application named `appName` keeps its saved data, in order of
// preference: the explicit directory (the command line's choice);
// $XDG_DATA_HOME/<appName>; $HOME/.local/share/<appName>; <appName> in the
// working directory. Empty values count as unset, and so does a relative
// XDG_DATA_HOME, which the base-directory convention says to ignore.
std::filesystem::path ResolveSaveDirectory(const std::optional<std::filesystem::path>& explicitDirectory,
                                           const SaveDirectoryEnvironment& environment, const std::string& appName);

// Creates `directory` with its parents when missing. False, with one message
// on `errors`, when it cannot be made; the services then keep their values in
// memory and report their own write failures.
bool CreateSaveDirectory(const std::filesystem::path& directory, std::ostream& errors);

}  // namespace engine
