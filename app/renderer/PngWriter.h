#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// Writes RGBA pixels (rows from the top) as a PNG; false when the file
// cannot be written.
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba);
