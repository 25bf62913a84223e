#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replacing a file so that a crash or power loss at any moment leaves either
// the old file or the new one, never a mix: the contents go to a temporary
// file beside the target (same directory, so the rename cannot cross file
// systems), which is flushed to disk and then renamed over the target; the
// directory is flushed last so the rename itself survives a power loss.

// The temporary file used while `target` is being replaced. A writer killed
// half-way leaves it behind; nothing else ever reads it.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target);

// Empty on success, otherwise which step failed and why. On failure the
// target is untouched and the temporary file removed where possible.
std::string ReplaceFileAtomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace engine
