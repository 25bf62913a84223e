#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// What reading a small file of saved state gave.
struct FileContents {
    enum class Outcome {
        Read,        // `bytes` holds the whole file
        Missing,     // nothing there, not even the folder: a fresh start
        TooLarge,    // a regular file past the limit: its content is at fault
        Unreadable,  // not a regular file, or the system refused it
    };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    // For TooLarge and Unreadable, what went wrong, to follow the file's name
    // in a message ("cannot be opened: Permission denied").
    std::string problem;
};

// Reads `path` only if it is a regular file of at most `maxBytes`: a named
// pipe would block the reader and a device could read without end. The
// type is checked before opening and again on the open descriptor, which is
// opened without blocking in case a pipe was swapped in between.
FileContents ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// The file that `path` stands for once the symbolic links of its last part
// are followed (relative links count from their own folder), so that a file
// replaced by rename lands on the link's target rather than on the link.
// `path` itself when it is no link, or missing; empty with `problem` set
// when a link cannot be read or the chain does not end.
std::filesystem::path FollowLinks(const std::filesystem::path& path, std::string& problem);

// The longest chain of links followed, as the system's own lookups allow.
inline constexpr int MaxLinksFollowed = 40;

}  // namespace engine
