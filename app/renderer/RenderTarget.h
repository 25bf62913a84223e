#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "app/renderer/Gl.h"

// An offscreen frame of a fixed size (colour and depth): screenshots are
// drawn here so that they do not depend on the window or the display's size.
class RenderTarget {
public:
    explicit RenderTarget(glm::ivec2 size);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 Size() const { return _size; }
    // Draws go here until Unbind.
    void Bind() const;
    static void Unbind();
    // RGBA bytes, rows from the top of the picture down.
    std::vector<uint8_t> ReadPixels() const;

private:
    glm::ivec2 _size;
    GLuint _framebuffer = 0, _color = 0, _depth = 0;
};
