#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// Writes RGBA pixels (rows from the top) as a PNG. Empty when the whole file
// reached the disk (every write and the close checked), otherwise why not.
std::string WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba);
