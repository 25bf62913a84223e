#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where a file the run writes (--record, --trace, --screenshot) goes. A
// regular file, or a new one, is replaced whole through a temporary file and
// a rename, so that a failed write leaves the old one; a link is followed
// first, so that its target is replaced and the link stays. A named pipe or
// a character device (/dev/stdout, /dev/null) is written in place: renaming
// over it would put a regular file where the pipe or the device was. Any
// other kind (a directory, a socket, a block device) is refused.
struct OutputTarget {
    enum class Way { Replace, InPlace };
    Way way = Way::Replace;
    std::filesystem::path path;  // links followed
};

// Nothing with `problem` set ("it is a directory") when `path` cannot be
// written.
std::optional<OutputTarget> PlanOutput(const std::string& path, std::string& problem);
// The same, throwing UsageError "cannot write the <what> '<path>': <problem>",
// for the start of a run.
OutputTarget PlanOutputOrRefuse(const std::string& path, const std::string& what);

// Writes `contents` whole as planned; empty on success, otherwise why.
std::string WriteOutput(const OutputTarget& target, std::string_view contents);
// Plans and writes in one go: what a run does at its end, when the path may
// have changed since it began.
std::string WriteOutputFile(const std::string& path, std::string_view contents);
