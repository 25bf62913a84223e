#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How a message shows text that came from a file: control characters
// escaped (\n, \t, \x01, ...) so that a message stays one readable line, and
// at most `maxBytes` of it followed by "..." so that a huge value cannot
// flood the output. A cut never splits a UTF-8 sequence.
constexpr size_t ShownTextBytes = 40;
std::string ShownText(std::string_view text, size_t maxBytes = ShownTextBytes);

// Only the escaping, for whole messages whose parts were already shortened.
std::string EscapeControls(std::string_view text);

}  // namespace engine
