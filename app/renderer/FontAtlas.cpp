/*
 * Bakes a font's glyphs once at one pixel height and scales their metrics for each size asked for.
 * Measure and Layout both decode the text, look up each code point with CharFor and add up the
 * same advances, so a measured width matches where the layout's pen ends.
 */
#include "app/renderer/FontAtlas.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb/stb_truetype.h>

FontAtlas::FontAtlas(const std::string& fontPath, float bakedPixelHeight) : _baked(bakedPixelHeight) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font '" + fontPath + "'");
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    stbtt_fontinfo info;
    // A font file's header takes 12 bytes, so a shorter file is refused before stb reads it.
    const int offset = file.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, file.data(), offset))
        throw std::runtime_error("'" + fontPath + "' is not a TrueType font");
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // This scale makes ascent minus descent equal the baked height, so both are kept in baked
    // pixels and rescaled on request.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakedPixelHeight);
    _ascent = static_cast<float>(ascent) * scale;
    _descent = static_cast<float>(descent) * scale;

    _bitmap.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
    std::vector<stbtt_bakedchar> baked(Count);
    const int rows = stbtt_BakeFontBitmap(file.data(), 0, bakedPixelHeight, _bitmap.data(), _width, _height,
                                          static_cast<int>(First), static_cast<int>(Count), baked.data());
    if (rows == 0) throw std::runtime_error("'" + fontPath + "' has no glyphs to bake");
    _chars.reserve(Count);
    for (const stbtt_bakedchar& b : baked) _chars.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
}

// The lead byte tells how many bytes follow; -1 marks a byte that cannot lead. For C3 A9 one byte
// follows: the mask 0x1F leaves 3, and (3 << 6) | 0x29 gives 233.
std::vector<uint32_t> FontAtlas::DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
            out.push_back('?');
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Skips just the lead byte, so the bytes after it get a reading of their own: C3 41 gives
        // '?' and then 'A'.
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The fallback keeps the index inside _chars: '?' is 63 and lands on entry 31.
const FontAtlas::BakedChar& FontAtlas::CharFor(uint32_t codePoint) const {
    if (codePoint < First || codePoint >= First + Count) codePoint = '?';
    return _chars[codePoint - First];
}

float FontAtlas::Measure(std::string_view text, float pixelHeight) const {
    float advance = 0.f;
    for (uint32_t cp : DecodeUtf8(text)) advance += CharFor(cp).xadvance;
    return advance * pixelHeight / _baked;
}

std::vector<FontAtlas::Glyph> FontAtlas::Layout(std::string_view text, float pixelHeight) const {
    std::vector<Glyph> glyphs;
    const float k = pixelHeight / _baked;
    const glm::vec2 texel{1.f / static_cast<float>(_width), 1.f / static_cast<float>(_height)};
    float pen = 0.f;
    for (uint32_t cp : DecodeUtf8(text)) {
        const BakedChar& b = CharFor(cp);
        // An empty box, such as a space's, gives no glyph, but the pen still moves on below.
        if (b.x1 > b.x0 && b.y1 > b.y0) {
            const float w = static_cast<float>(b.x1 - b.x0), h = static_cast<float>(b.y1 - b.y0);
            // The bitmap's y runs down from the baseline offset; the UI's runs up.
            const glm::vec2 min{pen + b.xoff * k, -(b.yoff + h) * k};
            // min.y is the glyph's bottom while uvMin.y is its top row, so drawing pairs them
            // crosswise. With yoff -40 and a height of 45, the glyph runs from -5k to 40k.
            glyphs.push_back({min, min + glm::vec2(w, h) * k, glm::vec2(b.x0, b.y0) * texel, glm::vec2(b.x1, b.y1) * texel});
        }
        pen += b.xadvance * k;
    }
    return glyphs;
}
