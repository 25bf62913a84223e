#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// One word for /bin/sh, whatever the text holds: single-quoted, with each
// single quote written as '\''. Checkout paths and $TMPDIR may hold spaces.
inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

inline std::string ShellQuote(const std::filesystem::path& path) { return ShellQuote(path.string()); }

}  // namespace testing_support
