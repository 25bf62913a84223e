/*
 * Turns the draw items of the sorted canvases into one vertex list and draws it with a single
 * call. Draw walks the items, AddImage and AddText convert them to pixel rectangles, and AddQuad
 * appends the triangles. Shape, colour and fill travel in the vertices, so no GL state changes
 * between items, and the order of the list alone decides what covers what. The GL context must be
 * current from construction to destruction.
 */
#include "app/renderer/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/constants.hpp>

#include "app/renderer/SpriteShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Every item of the interface in one draw: a quad per image (a shape cut
// out of its rectangle) and per glyph (a sample of the font atlas), in the
// UI's own order.
const char* UiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec4 vColor;
flat out vec2 vSize;
flat out vec4 vShape;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vSize = aSize;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape: the shape (8 for a glyph), the radial fill (0 none, 1
// counter-clockwise, 2 clockwise), its amount and its start in turns.
const char* UiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
flat in vec4 vColor;
flat in vec2 vSize;
flat in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;

float Cover(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0); }

float Star(vec2 p) {
    float a = atan(p.x, p.y);
    float seg = 6.2831853 / 5.0;
    float r = mix(0.45, 1.0, abs(fract(a / seg + 0.5) - 0.5) * -2.0 + 1.0);
    return length(p) - r * 0.95;
}

// Six arms, each with a pair of twigs.
float Snowflake(vec2 p) {
    float seg = 6.2831853 / 6.0;
    float a = mod(atan(p.x, p.y) + seg * 0.5, seg) - seg * 0.5;
    vec2 q = length(p) * vec2(abs(sin(a)), cos(a));
    float arm = length(vec2(q.x, q.y - clamp(q.y, 0.0, 0.88))) - 0.1;
    vec2 b = q - vec2(0.0, 0.5);
    vec2 dir = vec2(0.6, 0.8);
    float twig = length(b - dir * clamp(dot(b, dir), 0.0, 0.36)) - 0.08;
    return min(arm, twig);
}

// A drop: round below (centre c, radius r), drawn up to a tip at tipY that
// leans sideways by lean.
float Drop(vec2 p, vec2 c, float r, float tipY, float lean) {
    if (p.y <= c.y) return length(p - c) - r;
    float t = clamp((p.y - c.y) / (tipY - c.y), 0.0, 1.0);
    return max(abs(p.x - c.x - lean * t * t) - r * pow(1.0 - t, 1.3), p.y - tipY);
}

// Three tongues of fire around a hollow core.
float Flame(vec2 p) {
    float body = Drop(p, vec2(0.0, -0.4), 0.55, 0.95, 0.15);
    float left = Drop(p, vec2(-0.38, -0.35), 0.3, 0.35, -0.25);
    float right = Drop(p, vec2(0.4, -0.4), 0.28, 0.45, 0.22);
    float core = Drop(p, vec2(0.0, -0.55), 0.22, 0.05, 0.0);
    return max(min(body, min(left, right)), -core);
}

void main() {
    int shape = int(vShape.x + 0.5);
    float ink = texture(uAtlas, vLocal).r;
    if (shape == 8) {
        if (ink <= 0.0) discard;
        fragColor = vec4(vColor.rgb, vColor.a * ink);
        return;
    }
    vec2 p = vLocal * 2.0 - 1.0;
    float m = min(vSize.x, vSize.y);
    float cover = 1.0;
    if (shape == 1) {
        vec2 half_ = vSize * 0.5;
        float r = 0.18 * m;
        vec2 q = abs((vLocal - 0.5) * vSize) - (half_ - r);
        cover = Cover(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
    } else if (shape == 2) {
        cover = Cover(length(p) - 1.0);
    } else if (shape == 3) {
        cover = Cover(abs(length(p) - 0.85) - 0.15);
    } else if (shape == 4) {
        cover = Cover(abs(p.x) + abs(p.y) - 1.0);
    } else if (shape == 5) {
        vec2 q = vec2(abs(p.x), p.y);
        float lobe = length(q - vec2(0.45, 0.3)) - 0.5;
        float side = (1.15 * q.x - 0.93 * (q.y + 0.95)) / 1.479;
        cover = Cover(min(lobe, max(side, q.y - 0.3)));
    } else if (shape == 6) {
        cover = Cover(Star(p));
    } else if (shape == 7) {
        float head = max(abs(p.x) - (0.9 - p.y) * 0.8, -p.y - 0.1);
        float shaft = max(abs(p.x) - 0.28, max(p.y, -p.y - 1.0));
        cover = Cover(min(max(head, p.y - 0.95), shaft));
    } else if (shape == 9) {
        cover = Cover(Snowflake(p));
    } else if (shape == 10) {
        cover = Cover(Flame(p));
    }
    int radial = int(vShape.y + 0.5);
    if (radial != 0) {
        // Angle swept from the origin, in turns.
        float a = atan(p.y, p.x) / 6.2831853;
        float t = radial == 2 ? fract(vShape.w - a) : fract(a - vShape.w);
        if (t > vShape.z) cover = 0.0;
    }
    if (cover <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

// The shape number of a glyph quad.
constexpr float GlyphShape = 8.f;

}  // namespace

UiRenderer::UiRenderer(const FontAtlas& font) : _font(font), _program(UiVertex, UiFragment) {
    _uScreen = _program.Uniform("uScreen");
    _uAtlas = _program.Uniform("uAtlas");

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so both must
    // be bound before the attributes are described.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto attribute = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    // Locations and component counts must match the layout lines of the vertex shader; a change to
    // Vertex has to be made in both places.
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, local));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, size));
    attribute(4, 4, offsetof(Vertex, shape));
    glBindVertexArray(0);

    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // The atlas has one byte per pixel and tightly packed rows. With GL's default alignment of 4,
    // a width that is not a multiple of 4 would be read with padding and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Uploaded once, at construction, into the red channel, which the fragment shader reads as
    // glyph coverage.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.Width(), font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, font.Bitmap().data());
    // The minifying filter below reads mipmaps; without them the texture would be incomplete and
    // glyphs would not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &_atlas);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

// Rebuilds the whole vertex list on each call and keeps nothing of the previous frame but the
// vectors' capacity.
void UiRenderer::Draw(engine::Context& context, glm::ivec2 screenSize, FrameStats& stats) {
    _vertices.clear();
    for (engine::Canvas* canvas : engine::CanvasRegistry::Of(context).SortedCanvases()) {
        // Items are converted canvas by canvas because each canvas has its own factor from its
        // units to pixels.
        const float scale = canvas->ScaleFactor();
        _items.clear();
        canvas->CollectDrawItems(_items);
        for (const engine::DrawItem& item : _items) {
            // Fully transparent items are dropped before they cost vertices or count in the
            // statistics.
            if (item.color.w <= 0.f) continue;
            engine::Graphic* graphic = item.graphic.Get();
            if (!graphic) continue;
            // A graphic that is neither an Image nor a Text adds no quads.
            if (auto* image = dynamic_cast<engine::Image*>(graphic))
                AddImage(*image, item, scale, stats);
            else if (auto* text = dynamic_cast<engine::Text*>(graphic))
                AddText(*text, item, scale, stats);
        }
    }
    // With nothing to show, GL state and the draw call count stay untouched.
    if (_vertices.empty()) return;

    // Depth is neither tested nor written, so the interface covers the scene whatever its depth.
    // These settings are not restored: a later pass must set its own, and a depth clear has no
    // effect while the depth mask is off.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE so that source alpha is not applied twice. Alpha 0.5 over an opaque target
    // gives 0.5 + 0.5 = 1; with GL_SRC_ALPHA it would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    // Positions are pixels from the lower left corner, y up. On a screen 1280 wide, x = 320
    // becomes 320 / 1280 * 2 - 1 = -0.5 in clip space.
    glUniform2f(_uScreen, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glUniform1i(_uAtlas, 0);
    glBindVertexArray(_vao);
    // The array buffer binding is not part of the vertex array, so the upload needs it bound
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
}

// For an image, local runs 0..1 across the quad; for a glyph it holds atlas coordinates. The
// shader tells them apart by shape.x.
void UiRenderer::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 localMin, glm::vec2 localMax, const glm::vec4& color,
                         glm::vec2 size, const glm::vec4& shape) {
    const Vertex v00{min, localMin, color, size, shape}, v10{{max.x, min.y}, {localMax.x, localMin.y}, color, size, shape},
        v11{max, localMax, color, size, shape}, v01{{min.x, max.y}, {localMin.x, localMax.y}, color, size, shape};
    // Two triangles share the v00 to v11 diagonal. Colour, size and shape are equal at all
    // corners, which the shader's flat inputs rely on.
    _vertices.insert(_vertices.end(), {v00, v10, v11, v00, v11, v01});
}

void UiRenderer::AddImage(const engine::Image& image, const engine::DrawItem& item, float scale, FrameStats& stats) {
    const engine::Rect rect = image.FilledRect(item.rect);
    if (rect.Width() <= 0.f || rect.Height() <= 0.f) return;
    const bool radial = image.GetFillMethod() == engine::FillMethod::Radial360;
    // The shader cuts only where the swept angle exceeds the amount, so at 0 the pixels exactly on
    // the start ray could remain.
    if (radial && image.FillAmount() <= 0.f) return;
    // The full rectangle keeps the shape; a linear fill cuts it like a mask.
    const glm::vec2 min = rect.min * scale, max = rect.max * scale;
    const float fill = radial ? (image.FillClockwise() ? 2.f : 1.f) : 0.f;
    // The top is a quarter turn, the bottom three quarters.
    const float start = image.GetFillOrigin() == engine::FillOrigin::Start ? 0.25f : 0.75f;
    // Clockwise from the top, the shader computes fract(0.25 - angle): the right edge, at angle 0,
    // is 0.25 along the sweep and the left edge, at 0.5, is 0.75. An amount of 0.5 therefore shows
    // the right half.
    const glm::vec4 shape(static_cast<float>(SpriteShapeFor(image.Sprite())), fill, image.FillAmount(), start);
    AddQuad(min, max, {0.f, 0.f}, {1.f, 1.f}, item.color, max - min, shape);
    ++stats.uiItems;
}

void UiRenderer::AddText(const engine::Text& text, const engine::DrawItem& item, float scale, FrameStats& stats) {
    // A text shrinks and grows with its element's scale, as images do with their rectangle.
    const float size = text.FontSize() * scale * std::min(std::abs(item.scale.x), std::abs(item.scale.y));
    // The smaller axis scale sets the size, and its sign is ignored: font size 20, canvas scale 2
    // and item scale (1.5, -0.5) give 20 pixels. The negated test also rejects a NaN size.
    if (text.Content().empty() || !(size > 0.f)) return;
    const glm::vec2 min = item.rect.min * scale, max = item.rect.max * scale;
    const float width = _font.Measure(text.Content(), size);
    const float ascent = _font.Ascent(size), descent = _font.Descent(size);

    // The alignment value counts row by row from the top left, three to a row: 5 gives column 2
    // and row 1, right-aligned at middle height. Reordering the enum would break this.
    const int a = static_cast<int>(text.Alignment());
    const int column = a % 3, row = a / 3;
    // In a box from 100 to 300, text 80 wide starts at 100, 160 or 220. Text wider than the box is
    // not clipped: centred, it spills over both sides equally.
    const float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - width) * 0.5f : max.x - width;
    // The baseline, with descent counted as negative below it. For a box from 0 to 100, ascent 30
    // and descent -10, it lies at 70, 40 or 10.
    const float y = row == 0   ? max.y - ascent
                    : row == 1 ? (min.y + max.y) * 0.5f - (ascent + descent) * 0.5f
                               : min.y - descent;

    int glyphs = 0;
    // Only the shape number matters here: the shader's glyph branch returns before it reads the
    // size or the radial fill.
    const glm::vec4 shape(GlyphShape, 0.f, 0.f, 0.f);
    for (const FontAtlas::Glyph& g : _font.Layout(text.Content(), size)) {
        // Bitmap v runs down, so the glyph's top takes uvMin.y.
        AddQuad(g.min + glm::vec2(x, y), g.max + glm::vec2(x, y), {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y},
                item.color, glm::vec2(0.f), shape);
        ++glyphs;
    }
    // Text that lays out to no glyphs is not counted as an item.
    if (glyphs == 0) return;
    ++stats.uiItems;
    stats.glyphs += glyphs;
}
