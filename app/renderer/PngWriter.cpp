/*
 * Encodes RGBA pixels into a PNG held in memory and then writes that to a file, checking each step
 * and naming the one that failed.
 */
#include "app/renderer/PngWriter.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The library's file writer ignores failed writes and a failed close: the
// picture is made in memory and written here.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string Reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

}  // namespace

std::string WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba) {
    // The sides are widened before multiplying, so a large picture does not overflow int. A longer
    // buffer is accepted and its tail ignored.
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4)
        return "no picture of that size";
    std::string png;
    if (stbi_write_png_to_func(Append, &png, size.x, size.y, 4, rgba.data(), size.x * 4) == 0 || png.empty())
        return "the picture could not be encoded";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Reason("cannot create it");
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // The reason is read before fclose can change errno. The file is closed either way, and a
    // close failure is reported when nothing failed earlier.
    std::string problem = written ? std::string() : Reason("cannot write it");
    if (std::fclose(file) != 0 && problem.empty()) problem = Reason("cannot close it");
    return problem;
}
