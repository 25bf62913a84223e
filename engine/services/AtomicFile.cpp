#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::string Failure(const char* step, const std::filesystem::path& path, int error) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

// Writes everything, resuming after interruptions and short writes.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes a finished rename durable. Some file systems cannot sync a
// directory; the file itself is already on disk then, so this is best effort.
void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicTempPath(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

std::string ReplaceFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    const std::filesystem::path temp = AtomicTempPath(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", temp, errno);

    std::string error;
    if (!WriteAll(fd, contents)) {
        error = Failure("cannot write", temp, errno);
    } else if (::fsync(fd) != 0) {
        error = Failure("cannot flush", temp, errno);
    }
    // close can report a delayed write error (network file systems).
    if (::close(fd) != 0 && error.empty()) error = Failure("cannot close", temp, errno);
    if (error.empty() && std::rename(temp.c_str(), target.c_str()) != 0) {
        error = Failure("cannot rename over", target, errno);
    }
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    SyncDirectory(target.parent_path());
    return {};
}

}  // namespace engine
