#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::data {

// The most a data file may hold, and how deep its arrays and objects may
// nest: printing, copying or comparing a value recurses as deep as it nests.
constexpr size_t MaxDataFileBytes = 16u << 20;
constexpr int MaxJsonDepth = 256;

// Reads and parses one data file; `shownName` is how messages name it. Only
// a regular file is opened (a pipe or a device would block or never end),
// and one larger than MaxDataFileBytes is refused. Every fault is a
// LoadError: no regular file, too large, not valid JSON, nested too deep, or a
// number no double holds (named by its JSON pointer).
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& shownName);

}  // namespace engine::data
