/*
 * Gives the service tests a scratch directory that lives as long as its object, plus small helpers
 * to read, write and list files and to split text into lines.
 */
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace services_test {

// A fresh directory per test, removed with everything in it afterwards.
class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a mutable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "volley-services-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDirectory() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would remove the same directory while the other object still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Names of the entries of a directory, sorted.
inline std::vector<std::string> Entries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order; sorting lets callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty entry: "a\nb\n" gives two lines, and empty text gives none.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace services_test
