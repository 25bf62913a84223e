#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/renderer/FontAtlas.h"
#include "app/renderer/FrameStats.h"
#include "app/renderer/Gl.h"
#include "app/renderer/ShaderProgram.h"
#include "engine/ui/DrawItem.h"

namespace engine {
class Context;
class Image;
class Text;
}  // namespace engine

// Draws the canvases over the scene, in the UI's own draw order: images as
// shapes with their fill, texts from the font atlas, colours with the canvas
// groups' alpha already in them. Screen pixels, origin bottom-left. The
// whole interface is one draw call.
class UiRenderer {
public:
    explicit UiRenderer(const FontAtlas& font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The canvases; then, when there is a notice (the pause's), the screen
    // dimmed under its lines, the first large, centred.
    void Draw(engine::Context& context, glm::ivec2 screenSize, FrameStats& stats,
              const std::vector<std::string>& notice = {});

private:
    struct Vertex {
        glm::vec2 position;
        // 0..1 across an image; the atlas coordinates of a glyph.
        glm::vec2 local;
        glm::vec4 color;
        // An image's size in pixels.
        glm::vec2 size;
        // Shape, radial fill, fill amount, fill start (see the shader).
        glm::vec4 shape;
    };
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 localMin, glm::vec2 localMax, const glm::vec4& color,
                 glm::vec2 size, const glm::vec4& shape);
    void AddImage(const engine::Image& image, const engine::DrawItem& item, float scale, FrameStats& stats);
    void AddText(const engine::Text& text, const engine::DrawItem& item, float scale, FrameStats& stats);
    // A line of text in the rectangle, placed by the nine-way alignment.
    void AddLabel(const std::string& content, float size, glm::vec2 min, glm::vec2 max, int alignment,
                  const glm::vec4& color, FrameStats& stats);
    void AddNotice(const std::vector<std::string>& lines, glm::ivec2 screenSize, FrameStats& stats);

    const FontAtlas& _font;
    ShaderProgram _program;
    GLint _uScreen, _uAtlas;
    GLuint _vao = 0, _vbo = 0, _atlas = 0;
    std::vector<engine::DrawItem> _items;
    std::vector<Vertex> _vertices;
};
