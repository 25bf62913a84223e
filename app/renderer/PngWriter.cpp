#include "app/renderer/PngWriter.h"

#include <stb/stb_image_write.h>

#include "app/OutputFile.h"

namespace {

// The library's file writer ignores failed writes and a failed close: the
// picture is made in memory and written as every output of a run is.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4)
        return "no picture of that size";
    std::string png;
    if (stbi_write_png_to_func(Append, &png, size.x, size.y, 4, rgba.data(), size.x * 4) == 0 || png.empty())
        return "the picture could not be encoded";
    return WriteOutputFile(path, png);
}
