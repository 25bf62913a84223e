#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace engine {

namespace {

constexpr const char* TempMark = ".tmp-";

// The process a temporary file is named after; nothing unless the name ends
// in a process id and nothing else.
std::optional<pid_t> WriterOf(std::string_view digits) {
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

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

std::filesystem::path AtomicTempPath(const std::filesystem::path& target, pid_t writer) {
    std::filesystem::path temp = target;
    temp += TempMark + std::to_string(writer);
    return temp;
}

std::filesystem::path AtomicTempPath(const std::filesystem::path& target) { return AtomicTempPath(target, ::getpid()); }

void RemoveStaleTempFiles(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + TempMark;
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::optional<pid_t> writer = WriterOf(std::string_view(name).substr(prefix.size()));
        std::error_code ignored;
        if (!writer || it->symlink_status(ignored).type() != std::filesystem::file_type::regular) continue;
        // A process of another user answers EPERM: it runs, so its file stays.
        const bool gone = *writer == ::getpid() || (::kill(*writer, 0) != 0 && errno == ESRCH);
        if (gone) std::filesystem::remove(it->path(), ignored);
    }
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
