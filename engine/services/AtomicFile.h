#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replacing a file so that a crash or power loss at any moment leaves either
// the old file or the new one, never a mix: the contents go to a temporary
// file beside the target (same directory, so the rename cannot cross file
// systems), which is flushed to disk and then renamed over the target; the
// directory is flushed last so the rename itself survives a power loss.

// The temporary file the process `writer` uses while `target` is being
// replaced: `<target>.tmp-<pid>`. Each process has its own, so two processes
// replacing one file at once each rename a whole file of their own and the
// last rename wins. A writer killed half-way leaves it behind; nothing ever
// reads it.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target, pid_t writer);
// The one of this process.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target);

// Removes the temporary files of `target` that no writer will rename: those
// of processes that no longer run, and this process's own (it writes from
// one thread, so none of its writes is under way). A temporary file of a
// running process is left to it. Only regular files named exactly as above
// are touched.
void RemoveStaleTempFiles(const std::filesystem::path& target);

// Empty on success, otherwise which step failed and why. On failure the
// target is untouched and the temporary file removed where possible.
std::string ReplaceFileAtomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace engine
