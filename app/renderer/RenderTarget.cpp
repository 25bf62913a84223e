/*
 * Owns a framebuffer with a colour and a depth renderbuffer of one size. A caller binds it, draws,
 * and then reads the picture back; a GL context must be current throughout.
 */
#include "app/renderer/RenderTarget.h"

#include <algorithm>
#include <stdexcept>

RenderTarget::RenderTarget(glm::ivec2 size) : _size(size) {
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A constructor that throws gets no destructor call, so the three objects are deleted here by
    // hand.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteRenderbuffers(1, &_depth);
        glDeleteRenderbuffers(1, &_color);
        glDeleteFramebuffers(1, &_framebuffer);
        throw std::runtime_error("the offscreen frame cannot be made");
    }
}

RenderTarget::~RenderTarget() {
    glDeleteRenderbuffers(1, &_depth);
    glDeleteRenderbuffers(1, &_color);
    glDeleteFramebuffers(1, &_framebuffer);
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }

void RenderTarget::Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

std::vector<uint8_t> RenderTarget::ReadPixels() const {
    // Row 0 trades places with row h - 1 and so on to the middle; with an odd height the middle
    // row stays put.
    const auto w = static_cast<size_t>(_size.x), h = static_cast<size_t>(_size.y);
    std::vector<uint8_t> pixels(w * h * 4);
    Bind();
    // Rows must follow each other without padding, as the buffer's size and the row swap assume.
    // The setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default framebuffer is bound afterwards, even if this target was bound before the call.
    Unbind();
    // GL's rows start at the bottom.
    for (size_t y = 0; y < h / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<long>(y * w * 4), pixels.begin() + static_cast<long>((y + 1) * w * 4),
                         pixels.begin() + static_cast<long>((h - 1 - y) * w * 4));
    return pixels;
}
