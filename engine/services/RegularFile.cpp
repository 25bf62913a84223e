/*
 * Reads small files through POSIX calls under a size limit, and resolves chains of symbolic links
 * one hop at a time. ReadRegularFile examines the path, opens it, examines the descriptor, then
 * reads; each failure leaves through a FileContents that says what happened. FollowLinks works on
 * its own and reports failure with an empty path.
 */
#include "engine/services/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

std::string NotRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)                     ? "a directory"
                       : S_ISFIFO(mode)                  ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode)  ? "a device"
                       : S_ISSOCK(mode)                  ? "a socket"
                                                         : "of an unknown kind";
    return std::string("is not a regular file but ") + kind;
}

FileContents Refused(FileContents::Outcome outcome, std::string problem) {
    FileContents result;
    result.outcome = outcome;
    result.problem = std::move(problem);
    return result;
}

std::string TooLarge(size_t maxBytes) {
    return "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

FileContents ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    using Outcome = FileContents::Outcome;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a parent in the path is not a folder; like ENOENT it gives the
        // default FileContents, whose outcome is Missing.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Refused(Outcome::Unreadable, std::string("cannot be examined: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return Refused(Outcome::Unreadable, NotRegular(info.st_mode));

    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // The file can vanish between stat and open, which still counts as Missing rather than as
        // a failure.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Refused(Outcome::Unreadable, std::string("cannot be opened: ") + std::strerror(errno));
    }
    FileContents result;
    if (::fstat(fd, &info) != 0) {
        result = Refused(Outcome::Unreadable, std::string("cannot be examined: ") + std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        result = Refused(Outcome::Unreadable, NotRegular(info.st_mode));
    } else if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        result = Refused(Outcome::TooLarge, TooLarge(maxBytes));
    } else {
        result.outcome = Outcome::Read;
        // One byte past the limit tells a file that grew since fstat.
        char buffer[4096];
        // The bytes held can pass maxBytes by up to one buffer. A file of exactly maxBytes goes
        // round once more, until read returns 0.
        while (result.bytes.size() <= maxBytes) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                // Replacing the whole result drops the bytes gathered so far, so a partly read
                // file never reaches the caller.
                result = Refused(Outcome::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
                break;
            }
            result.bytes.append(buffer, static_cast<size_t>(n));
        }
        if (result.outcome == Outcome::Read && result.bytes.size() > maxBytes) {
            result = Refused(Outcome::TooLarge, TooLarge(maxBytes));
        }
    }
    ::close(fd);
    return result;
}

std::filesystem::path FollowLinks(const std::filesystem::path& path, std::string& problem) {
    std::filesystem::path current = path;
    // The count includes MaxLinksFollowed itself: after 40 hops the last target still gets its
    // check, and only a 41st link fails.
    for (int followed = 0; followed <= MaxLinksFollowed; ++followed) {
        std::error_code error;
        // A missing file or a failed status is no symlink either, so the path comes back as it
        // stands and the error is ignored here.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) return current;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) {
            problem = "is a link that cannot be read: " + error.message();
            return {};
        }
        // A link /a/save that points to data/s becomes /a/data/s.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    problem = "is a chain of more than " + std::to_string(MaxLinksFollowed) + " symbolic links (a loop?)";
    return {};
}

}  // namespace engine
