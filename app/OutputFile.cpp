/*
 * Decides how an output path may be written, then writes it. PlanOutput only examines the path, so
 * a caller can refuse a bad one before doing the work whose result goes there; WriteOutput carries
 * the plan out, by atomic replacement or by writing into a pipe or character device as it stands.
 * Failures travel as text, which PlanOutputOrRefuse turns into a UsageError, and an empty string
 * from the writing functions means success.
 */
#include "app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/RunErrors.h"
#include "engine/core/ShownText.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/RegularFile.h"

std::optional<OutputTarget> PlanOutput(const std::string& path, std::string& problem) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        problem = "no path given";
        return std::nullopt;
    }
    // Links are resolved first, so that the file at their end is replaced and not the link.
    const fs::path target = engine::FollowLinks(path, problem);
    if (target.empty()) {
        problem = "it " + problem;
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        // A pipe or a device such as /dev/null must stay what it is, so it is written in place.
        if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) return OutputTarget{OutputTarget::Way::InPlace, target};
        if (!S_ISREG(info.st_mode)) {
            problem = S_ISDIR(info.st_mode)   ? "it is a directory"
                      : S_ISSOCK(info.st_mode) ? "it is a socket, not a file"
                      : S_ISBLK(info.st_mode)  ? "it is a block device, not a file"
                                               : "it is not a regular file";
            return std::nullopt;
        }
    } else if (errno != ENOENT) {
        problem = std::string("it cannot be examined: ") + std::strerror(errno);
        return std::nullopt;
    }
    // The temporary file is made beside the target.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0) {
        problem = "no folder '" + engine::ShownText(folder.string(), 200) + "' to write in";
        return std::nullopt;
    }
    // Made absolute so that a later change of working directory does not move the target.
    return OutputTarget{OutputTarget::Way::Replace, fs::absolute(target, ec)};
}

OutputTarget PlanOutputOrRefuse(const std::string& path, const std::string& what) {
    std::string problem;
    if (auto target = PlanOutput(path, problem)) return *target;
    throw UsageError("cannot write the " + what + " '" + engine::EscapeControls(path) + "': " + problem);
}

std::string WriteOutput(const OutputTarget& target, std::string_view contents) {
    if (target.way == OutputTarget::Way::Replace) return engine::ReplaceFileAtomically(target.path, contents);
    // Neither created nor cut: it is there, and it is no file.
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return "cannot open " + target.path.string() + ": " + std::strerror(errno);
    std::string problem;
    while (!contents.empty()) {
        // One write may take only part: if 4 of 10 bytes go out, the loop carries on with the last
        // 6.
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            problem = "cannot write " + target.path.string() + ": " + std::strerror(errno);
            break;
        }
        contents.remove_prefix(static_cast<size_t>(n));
    }
    // Closing can report a late write error; a problem met earlier takes precedence.
    if (::close(fd) != 0 && problem.empty()) problem = "cannot close " + target.path.string() + ": " + std::strerror(errno);
    return problem;
}

std::string WriteOutputFile(const std::string& path, std::string_view contents) {
    std::string problem;
    const auto target = PlanOutput(path, problem);
    return target ? WriteOutput(*target, contents) : problem;
}
