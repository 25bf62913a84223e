#pragma once
#include <memory>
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
// groups' alpha already in them. Screen pixels, origin bottom-left.
class UiRenderer {
public:
    explicit UiRenderer(const FontAtlas& font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(engine::Context& context, glm::ivec2 screenSize, FrameStats& stats);

private:
    struct TextVertex {
        glm::vec2 position;
        glm::vec2 uv;
    };
    void DrawImage(const engine::Image& image, const engine::DrawItem& item, float scale, FrameStats& stats);
    void DrawText(const engine::Text& text, const engine::DrawItem& item, float scale, FrameStats& stats);

    const FontAtlas& _font;
    ShaderProgram _shapes;
    ShaderProgram _text;
    GLint _uRect, _uScreen, _uColor, _uShape, _uSize, _uRadial, _uFill, _uStart, _uClockwise;
    GLint _uTextScreen, _uTextColor, _uTextAtlas;
    GLuint _quadVao = 0, _quadVbo = 0;
    GLuint _textVao = 0, _textVbo = 0, _atlas = 0;
    glm::vec2 _screen{1.f};
    std::vector<engine::DrawItem> _items;
    std::vector<TextVertex> _textVertices;
};
