#include "app/renderer/PngWriter.h"

#include <stb/stb_image_write.h>

bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4)
        return false;
    return stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) != 0;
}
