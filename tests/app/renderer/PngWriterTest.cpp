/*
 * Writes a small picture to several destinations and checks that it reads back, or that the
 * returned text gives the reason it could not be written. An empty text means success, so the
 * table's problem column also picks which check runs.
 */
#include "app/renderer/PngWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <stb/stb_image.h>

namespace {

// Every write and the close count: a picture that did not reach the disk
// is an error, never a success.
TEST(PngWriter, WritesTheWholePictureOrSaysWhyNot) {
    const auto dir = std::filesystem::temp_directory_path() / ("volley-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const glm::ivec2 size{4, 3};
    // Four bytes a pixel: 4 x 3 x 4 = 48 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x * size.y * 4), 200);
    struct Case {
        std::string path;
        glm::ivec2 size;
        std::string problem;  // empty: written
    };
    // On Linux /dev/full can be opened but refuses the bytes. The 5 x 3 case would need 60 bytes
    // and is given 48, so the size must be refused.
    const Case cases[] = {
        {(dir / "shot.png").string(), size, ""},
        {"/dev/full", size, "No space left on device"},
        {(dir / "missing" / "shot.png").string(), size, "no folder '" + (dir / "missing").string() + "' to write in"},
        {dir.string(), size, "it is a directory"},
        {"", size, "no path given"},
        {(dir / "big.png").string(), {5, 3}, "no picture of that size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string problem = WritePng(c.path, c.size, pixels);
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
            int width = 0, height = 0, channels = 0;
            // The last argument asks for four channels whatever the file holds.
            unsigned char* read = stbi_load(c.path.c_str(), &width, &height, &channels, 4);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(glm::ivec2(width, height), size);
            EXPECT_EQ(read[0], 200);
            stbi_image_free(read);
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
