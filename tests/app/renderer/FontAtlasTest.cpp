/*
 * Checks a font atlas from decoding UTF-8 text, through measuring and laying out glyphs, to the
 * baked bitmap and the errors for unusable font files. The fixture's tests share one atlas built
 * with the default constructor, while decoding is static and needs none. The error tests build
 * their own atlases from bad paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "app/renderer/FontAtlas.h"

namespace {

class FontAtlasTest : public ::testing::Test {
protected:
    // gtest runs this once before the fixture's first test and the teardown after its last, so a
    // test that changed the atlas would affect the others.
    static void SetUpTestSuite() { font = new FontAtlas(); }
    static void TearDownTestSuite() { delete font; }
    static FontAtlas* font;
};
FontAtlas* FontAtlasTest::font = nullptr;

TEST(FontAtlasDecode, Utf8BecomesCodePointsAndBrokenBytesBecomeQuestionMarks) {
    struct Case {
        const char* text;
        std::vector<uint32_t> expected;
    };
    // The last literal is split because a hex escape takes in every hex digit after it, and 'a' is
    // one.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},                  // e acute, two bytes
        {"\xE2\x82\xAC", {0x20AC}},            // euro sign, three bytes
        {"\xF0\x9F\x99\x82", {0x1F642}},       // four bytes
        {"\xC3", {'?'}},                       // cut short
        {"\xC3(", {'?', '('}},                 // a lead byte without its follower
        {"\xFF" "a", {'?', 'a'}},              // no such lead byte
    };
    for (const Case& c : cases) EXPECT_EQ(FontAtlas::DecodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(FontAtlasTest, MeasuresScaleWithTheSizeAndGrowWithTheText) {
    const float one = font->Measure("Tap", 36.f);
    EXPECT_GT(one, 0.f);
    EXPECT_NEAR(font->Measure("Tap", 72.f), 2.f * one, 1e-3f);
    EXPECT_GT(font->Measure("Tap to start", 36.f), one);
    EXPECT_EQ(font->Measure("", 36.f), 0.f);
    // Glyphs past the baked range are drawn, as '?'.
    EXPECT_FLOAT_EQ(font->Measure("\xE2\x82\xAC", 36.f), font->Measure("?", 36.f));
}

TEST_F(FontAtlasTest, LaysOutGlyphsLeftToRightAroundTheBaseline) {
    const auto glyphs = font->Layout("Hg", 50.f);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_LT(glyphs[0].max.x, glyphs[1].max.x);
    // 'H' stands on the baseline; 'g' hangs below it.
    EXPECT_NEAR(glyphs[0].min.y, 0.f, 1.5f);
    // Y grows upwards from the baseline at 0, so a descender has a negative minimum.
    EXPECT_LT(glyphs[1].min.y, -5.f);
    EXPECT_GT(glyphs[0].max.y, 30.f);
    EXPECT_LE(glyphs[0].max.y, font->Ascent(50.f) + 1.f);
    for (const auto& g : glyphs) {
        EXPECT_LT(g.uvMin.x, g.uvMax.x);
        EXPECT_LT(g.uvMin.y, g.uvMax.y);
    }
    // Spaces give no glyph quads at all.
    EXPECT_TRUE(font->Layout("   ", 50.f).empty());
    EXPECT_LT(font->Descent(50.f), 0.f);
}

TEST_F(FontAtlasTest, TheBakedBitmapHoldsInk) {
    size_t ink = 0;
    for (uint8_t v : font->Bitmap()) ink += v > 128;
    EXPECT_GT(ink, 1000u);
    EXPECT_EQ(font->Bitmap().size(), static_cast<size_t>(font->Width() * font->Height()));
}

TEST(FontAtlasErrors, AMissingOrBrokenFontFileIsReported) {
    EXPECT_THROW(FontAtlas("/nonexistent/font.ttf"), std::runtime_error);
    const auto junk = std::filesystem::temp_directory_path() / ("volley-junk-font-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the atlas opens it.
    std::ofstream(junk, std::ios::binary) << std::string(64, '\0');
    EXPECT_THROW(FontAtlas(junk.string()), std::runtime_error);
    std::filesystem::remove(junk);
}

}  // namespace
