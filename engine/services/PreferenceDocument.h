#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Reads the text of a preference file: one JSON object of key -> 32-bit
// integer. Empty on success, with `values` filled; otherwise what is wrong,
// to follow the file's name in a message ("is not valid JSON (...)").
//
// The text is read as a stream of tokens and never built into a tree: the
// first array or object inside the top object is refused where it opens, so
// however deep a file nests, reading it goes one level deep. A message shows
// at most ShownPrefix bytes of any key, value or token.
std::string ReadPreferenceDocument(std::string_view text, std::map<std::string, int32_t>& values);

inline constexpr size_t ShownPrefix = 48;

}  // namespace engine
