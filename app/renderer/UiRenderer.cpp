#include "app/renderer/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "app/renderer/SpriteShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

const char* ShapeVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vLocal;
void main() {
    vLocal = aCorner;
    vec2 p = mix(uRect.xy, uRect.zw, aCorner);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* ShapeFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
uniform vec4 uColor;
uniform int uShape;
uniform vec2 uSize;
uniform int uRadial;
uniform float uFill;
uniform float uStart;
uniform int uClockwise;
out vec4 fragColor;

float Cover(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0); }

float Star(vec2 p) {
    float a = atan(p.x, p.y);
    float seg = 6.2831853 / 5.0;
    float r = mix(0.45, 1.0, abs(fract(a / seg + 0.5) - 0.5) * -2.0 + 1.0);
    return length(p) - r * 0.95;
}

void main() {
    vec2 p = vLocal * 2.0 - 1.0;
    float m = min(uSize.x, uSize.y);
    float cover = 1.0;
    if (uShape == 1) {
        vec2 half_ = uSize * 0.5;
        float r = 0.18 * m;
        vec2 q = abs((vLocal - 0.5) * uSize) - (half_ - r);
        cover = Cover(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
    } else if (uShape == 2) {
        cover = Cover(length(p) - 1.0);
    } else if (uShape == 3) {
        cover = Cover(abs(length(p) - 0.85) - 0.15);
    } else if (uShape == 4) {
        cover = Cover(abs(p.x) + abs(p.y) - 1.0);
    } else if (uShape == 5) {
        vec2 q = vec2(abs(p.x), p.y);
        float lobe = length(q - vec2(0.45, 0.3)) - 0.5;
        float side = (1.15 * q.x - 0.93 * (q.y + 0.95)) / 1.479;
        cover = Cover(min(lobe, max(side, q.y - 0.3)));
    } else if (uShape == 6) {
        cover = Cover(Star(p));
    } else if (uShape == 7) {
        float head = max(abs(p.x) - (0.9 - p.y) * 0.8, -p.y - 0.1);
        float shaft = max(abs(p.x) - 0.28, max(p.y, -p.y - 1.0));
        cover = Cover(min(max(head, p.y - 0.95), shaft));
    }
    if (uRadial == 1) {
        // Angle swept from the origin, in turns.
        float a = atan(p.y, p.x) / 6.2831853;
        float t = uClockwise == 1 ? fract(uStart - a) : fract(a - uStart);
        if (t > uFill) cover = 0.0;
    }
    if (cover <= 0.0) discard;
    fragColor = vec4(uColor.rgb, uColor.a * cover);
}
)";

const char* TextVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* TextFragmentSource = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float a = texture(uAtlas, vUv).r;
    if (a <= 0.0) discard;
    fragColor = vec4(uColor.rgb, uColor.a * a);
}
)";

}  // namespace

UiRenderer::UiRenderer(const FontAtlas& font)
    : _font(font), _shapes(ShapeVertex, ShapeFragment), _text(TextVertexSource, TextFragmentSource) {
    _uRect = _shapes.Uniform("uRect");
    _uScreen = _shapes.Uniform("uScreen");
    _uColor = _shapes.Uniform("uColor");
    _uShape = _shapes.Uniform("uShape");
    _uSize = _shapes.Uniform("uSize");
    _uRadial = _shapes.Uniform("uRadial");
    _uFill = _shapes.Uniform("uFill");
    _uStart = _shapes.Uniform("uStart");
    _uClockwise = _shapes.Uniform("uClockwise");
    _uTextScreen = _text.Uniform("uScreen");
    _uTextColor = _text.Uniform("uColor");
    _uTextAtlas = _text.Uniform("uAtlas");

    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadVbo);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenVertexArrays(1, &_textVao);
    glGenBuffers(1, &_textVbo);
    glBindVertexArray(_textVao);
    glBindBuffer(GL_ARRAY_BUFFER, _textVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex), reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);

    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.Width(), font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, font.Bitmap().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &_atlas);
    glDeleteBuffers(1, &_textVbo);
    glDeleteVertexArrays(1, &_textVao);
    glDeleteBuffers(1, &_quadVbo);
    glDeleteVertexArrays(1, &_quadVao);
}

void UiRenderer::Draw(engine::Context& context, glm::ivec2 screenSize, FrameStats& stats) {
    _screen = glm::vec2(screenSize);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (engine::Canvas* canvas : engine::CanvasRegistry::Of(context).SortedCanvases()) {
        const float scale = canvas->ScaleFactor();
        _items.clear();
        canvas->CollectDrawItems(_items);
        for (const engine::DrawItem& item : _items) {
            if (item.color.w <= 0.f) continue;
            engine::Graphic* graphic = item.graphic.Get();
            if (!graphic) continue;
            if (auto* image = dynamic_cast<engine::Image*>(graphic))
                DrawImage(*image, item, scale, stats);
            else if (auto* text = dynamic_cast<engine::Text*>(graphic))
                DrawText(*text, item, scale, stats);
        }
    }
    glBindVertexArray(0);
}

void UiRenderer::DrawImage(const engine::Image& image, const engine::DrawItem& item, float scale, FrameStats& stats) {
    const engine::Rect rect = image.FilledRect(item.rect);
    if (rect.Width() <= 0.f || rect.Height() <= 0.f) return;
    const bool radial = image.GetFillMethod() == engine::FillMethod::Radial360;
    if (radial && image.FillAmount() <= 0.f) return;
    // The full rectangle keeps the shape; a linear fill cuts it like a mask.
    const glm::vec2 min = rect.min * scale, max = rect.max * scale;
    _shapes.Use();
    glUniform2f(_uScreen, _screen.x, _screen.y);
    glUniform4f(_uRect, min.x, min.y, max.x, max.y);
    glUniform4fv(_uColor, 1, &item.color.x);
    glUniform1i(_uShape, static_cast<int>(SpriteShapeFor(image.Sprite())));
    glUniform2f(_uSize, max.x - min.x, max.y - min.y);
    glUniform1i(_uRadial, radial ? 1 : 0);
    glUniform1f(_uFill, image.FillAmount());
    // The top is a quarter turn, the bottom three quarters.
    glUniform1f(_uStart, image.GetFillOrigin() == engine::FillOrigin::Start ? 0.25f : 0.75f);
    glUniform1i(_uClockwise, image.FillClockwise() ? 1 : 0);
    glBindVertexArray(_quadVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats.drawCalls;
    ++stats.uiItems;
}

void UiRenderer::DrawText(const engine::Text& text, const engine::DrawItem& item, float scale, FrameStats& stats) {
    const float size = text.FontSize() * scale * std::min(std::abs(item.scale.x), std::abs(item.scale.y));
    if (text.Content().empty() || !(size > 0.f)) return;
    const glm::vec2 min = item.rect.min * scale, max = item.rect.max * scale;
    const float width = _font.Measure(text.Content(), size);
    const float ascent = _font.Ascent(size), descent = _font.Descent(size);

    const int a = static_cast<int>(text.Alignment());
    const int column = a % 3, row = a / 3;
    const float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - width) * 0.5f : max.x - width;
    const float y = row == 0   ? max.y - ascent
                    : row == 1 ? (min.y + max.y) * 0.5f - (ascent + descent) * 0.5f
                               : min.y - descent;

    _textVertices.clear();
    for (const FontAtlas::Glyph& g : _font.Layout(text.Content(), size)) {
        const glm::vec2 p0 = g.min + glm::vec2(x, y), p1 = g.max + glm::vec2(x, y);
        // Bitmap v runs down, so the glyph's top takes uvMin.y.
        const TextVertex v00{{p0.x, p0.y}, {g.uvMin.x, g.uvMax.y}}, v10{{p1.x, p0.y}, {g.uvMax.x, g.uvMax.y}},
            v11{{p1.x, p1.y}, {g.uvMax.x, g.uvMin.y}}, v01{{p0.x, p1.y}, {g.uvMin.x, g.uvMin.y}};
        _textVertices.insert(_textVertices.end(), {v00, v10, v11, v00, v11, v01});
    }
    if (_textVertices.empty()) return;
    _text.Use();
    glUniform2f(_uTextScreen, _screen.x, _screen.y);
    glUniform4fv(_uTextColor, 1, &item.color.x);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glUniform1i(_uTextAtlas, 0);
    glBindVertexArray(_textVao);
    glBindBuffer(GL_ARRAY_BUFFER, _textVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_textVertices.size() * sizeof(TextVertex)),
                 _textVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_textVertices.size()));
    ++stats.drawCalls;
    ++stats.uiItems;
    stats.glyphs += static_cast<int>(_textVertices.size() / 6);
}
