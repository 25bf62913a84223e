#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

// A TrueType font baked into one alpha bitmap for the code points 32..255,
// and the layout of a line of text with it. Made on the CPU; the UI renderer
// uploads the bitmap once.
class FontAtlas {
public:
    // One glyph of a laid-out line: where it goes (pixels, y up, relative to
    // the line's pen start on the baseline) and where it is in the bitmap
    // (0..1, v down).
    struct Glyph {
        glm::vec2 min, max;
        glm::vec2 uvMin, uvMax;
    };

    static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws std::runtime_error when the file cannot be read or is no font.
    explicit FontAtlas(const std::string& fontPath = DefaultFontPath, float bakedPixelHeight = 64.f);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Bitmap() const { return _bitmap; }

    // Ascent and descent (negative) of a line at `pixelHeight`.
    float Ascent(float pixelHeight) const { return _ascent * pixelHeight / _baked; }
    float Descent(float pixelHeight) const { return _descent * pixelHeight / _baked; }
    // The advance of a line of UTF-8 text; code points outside 32..255 count
    // as '?'.
    float Measure(std::string_view text, float pixelHeight) const;
    // The glyphs of a line at `pixelHeight`, from a pen at (0, 0) on the
    // baseline; spaces give none.
    std::vector<Glyph> Layout(std::string_view text, float pixelHeight) const;

    // The code points of UTF-8 text; malformed bytes read as '?'.
    static std::vector<uint32_t> DecodeUtf8(std::string_view text);

private:
    struct BakedChar {
        uint16_t x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    static constexpr uint32_t First = 32, Count = 224;
    const BakedChar& CharFor(uint32_t codePoint) const;

    float _baked;
    int _width = 1024, _height = 1024;
    float _ascent = 0.f, _descent = 0.f;
    std::vector<uint8_t> _bitmap;
    std::vector<BakedChar> _chars;
};
