/*
 * Covers the path from bytes to placed glyphs: UTF-8 is decoded to code points, an atlas for a
 * size and weight supplies glyph metrics, and measuring, wrapping and layout build on those
 * metrics. Expected widths are worked out from the atlas's own advances rather than fixed numbers,
 * so the checks do not depend on the exact font. The fixture loads the default fonts anew for each
 * test, so atlas counts start fresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "player/text.h"

using namespace player;

TEST(DecodeUtf8, HandlesLatin1PunctuationAndBrokenBytes) {
    struct Case {
        std::string input;
        std::u32string expected;
    };
    // C3 A9 decodes as (3 << 6) + 0x29 = E9. In the malformed cases each bad byte gives its own
    // U+FFFD, so the overlong pair gives two and the surrogate three. A hex escape in a literal
    // swallows every hex digit after it, so the letters placed right after one here are not hex
    // digits.
    const Case cases[] = {
        {"Zoo", U"Zoo"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x80\x99s", U"\u2019s"},
        {"\xF0\x9F\x90\x90", U"\U0001F410"},
        {"a\x80z", U"a\uFFFDz"},                  // stray continuation byte
        {"a\xC3", U"a\uFFFD"},                    // truncated at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.input), c.expected) << c.input;
}

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Status s = fonts.loadDefault();
        ASSERT_TRUE(s.ok()) << s.message();
    }
    FontLibrary fonts;
};

TEST_F(TextLayoutTest, AtlasesAreBakedOncePerSizeAndWeight) {
    const FontAtlas& a = fonts.atlas(20, false);
    // 20.3 shares the atlas for 20. Comparing addresses shows that it is the same object, and that
    // the reference is the cached entry.
    EXPECT_EQ(&fonts.atlas(20.3f, false), &a);
    EXPECT_NE(&fonts.atlas(20, true), &a);
    EXPECT_NE(&fonts.atlas(21, false), &a);
    // The three are 20 regular, 20 bold and 21 regular. The count comes before the oversized
    // request below, which asks for yet another size.
    EXPECT_EQ(fonts.bakedCount(), 3u);
    EXPECT_EQ(fonts.atlas(1000, false).pixelSize(), FontLibrary::kMaxPixelSize);
}

TEST_F(TextLayoutTest, EveryBakedSizeCoversLatin1WithInkedGlyphs) {
    for (int size : {10, 14, 24, 48, 96}) {
        const FontAtlas& atlas = fonts.atlas(float(size), size % 2 == 0);
        for (char32_t c : {U'A', U'g', U'\u00E9', U'\u00FF', U'\u00DF', U'\u2019', U'\u20AC'}) {
            EXPECT_TRUE(atlas.hasGlyph(c)) << size << " " << std::uint32_t(c);
            float pen = 0;
            // quad() moves the pen along by the glyph's advance, so a pen still at 0 would mean a
            // glyph without width. The 100 only sets the vertical position.
            GlyphQuad q = atlas.quad(c, pen, 100);
            EXPECT_GT(q.x1 - q.x0, 0) << size;
            EXPECT_GT(pen, 0) << size;
        }
        // Descent is negative below the baseline, so subtracting it gives the full height from top
        // to bottom.
        EXPECT_NEAR(atlas.ascent() - atlas.descent(), float(size), 1.0f);
    }
}

TEST_F(TextLayoutTest, UnknownCharactersTakeTheSpaceOfAQuestionMark) {
    const FontAtlas& atlas = fonts.atlas(18, false);
    EXPECT_FALSE(atlas.hasGlyph(U'\u4E2D'));
    EXPECT_EQ(atlas.advance(U'\u4E2D'), atlas.advance(U'?'));
}

TEST_F(TextLayoutTest, MeasureSumsAdvancesAndStacksLines) {
    const FontAtlas& atlas = fonts.atlas(24, false);
    Vec2 one = measureText(atlas, "Goat");
    EXPECT_FLOAT_EQ(
        one.x, atlas.advance('G') + atlas.advance('o') + atlas.advance('a') + atlas.advance('t'));
    Vec2 two = measureText(atlas, "Goat\nGoat");
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y - one.y, atlas.lineHeight());
    // Doubling the size should double the width; 1.9 leaves room for rounding.
    EXPECT_GT(measureText(fonts.atlas(48, false), "Goat").x, 1.9f * one.x);
    EXPECT_GT(measureText(fonts.atlas(24, true), "Goat").x, one.x);
}

TEST_F(TextLayoutTest, WrapKeepsEveryLineInsideTheWidthAndLosesNoWords) {
    const FontAtlas& atlas = fonts.atlas(20, false);
    const std::u32string text =
        U"The tiger paces while the goats chew and the caf\u00E9 fills with visitors";
    for (float width : {90.0f, 160.0f, 300.0f, 2000.0f}) {
        std::vector<TextLine> lines = wrapText(atlas, text, width);
        std::u32string joined;
        for (const TextLine& line : lines) {
            EXPECT_LE(line.width, width) << "width " << width;
            EXPECT_FLOAT_EQ(line.width, lineWidth(atlas, line.text));
            // The space at a wrap point belongs to neither line, so putting one back between lines
            // must restore the text exactly. This works because the text has single spaces and no
            // word is split at these widths.
            if (!joined.empty()) joined += U' ';
            joined += line.text;
        }
        EXPECT_EQ(joined, text) << "width " << width;
        if (width == 2000.0f) {
            EXPECT_EQ(lines.size(), 1u);
        }
        if (width == 90.0f) {
            EXPECT_GE(lines.size(), 6u);
        }
    }
}

TEST_F(TextLayoutTest, WrapBreaksAtNewlinesAndSplitsWordsTooLongForAnyLine) {
    const FontAtlas& atlas = fonts.atlas(20, false);
    // Two newlines in a row leave an empty line between them instead of merging.
    std::vector<TextLine> lines = wrapText(atlas, U"a\n\nb", 500);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, U"");

    std::u32string longWord(40, U'm');
    // Room for five m's and one spare pixel, so rounding cannot push the fifth out while a sixth
    // still does not fit.
    float width = 5 * atlas.advance(U'm') + 1;
    lines = wrapText(atlas, U"x " + longWord, width);
    ASSERT_EQ(lines.size(), 9u);  // "x" alone, then 40 m's at five per line
    EXPECT_EQ(lines[0].text, U"x");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].text, std::u32string(5, U'm'));
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheBoxOnWholePixels) {
    const FontAtlas& atlas = fonts.atlas(32, false);
    // The left edge falls on half a pixel, so glyphs reach whole pixels only if the layout rounds
    // their positions.
    const Rect box{100.5f, 50, 400, 200};
    Vec2 size = measureText(atlas, "Hello");

    auto extent = [](const TextLayout& layout) {
        Rect r{1e9f, 1e9f, -1e9f, -1e9f};  // x/y = min, w/h = max
        for (const GlyphQuad& q : layout.quads) {
            r.x = std::min(r.x, q.x0);
            r.y = std::min(r.y, q.y0);
            r.w = std::max(r.w, q.x1);
            r.h = std::max(r.h, q.y1);
            EXPECT_EQ(q.x0, std::floor(q.x0));
            EXPECT_EQ(q.y0, std::floor(q.y0));
        }
        return r;
    };
    Rect left = extent(layoutText(atlas, "Hello", box, HAlign::Left, VAlign::Top));
    Rect centre = extent(layoutText(atlas, "Hello", box, HAlign::Center, VAlign::Middle));
    Rect right = extent(layoutText(atlas, "Hello", box, HAlign::Right, VAlign::Bottom));

    // The extent covers glyph quads, not advances, and the blank margin beside a letter explains
    // the few pixels of slack.
    EXPECT_NEAR(left.x, box.x, 4);
    EXPECT_GE(left.y, box.y);
    EXPECT_NEAR((centre.x + centre.w) * 0.5f, box.x + box.w * 0.5f, 3);
    // "Hello" has no letters below the baseline, so its ink sits above the middle of the line; a
    // quarter of the line height allows for that.
    EXPECT_NEAR((centre.y + centre.h) * 0.5f, box.y + box.h * 0.5f, size.y * 0.25f);
    EXPECT_LE(right.w, box.x + box.w + 1);
    EXPECT_NEAR(right.w, box.x + box.w, 4);
    EXPECT_LE(right.h, box.y + box.h + 1);
    EXPECT_GT(right.h, box.y + box.h - size.y * 0.5f);
}

TEST(FontLibrary, MissingFontFileIsReportedByName) {
    FontLibrary fonts;
    Status s = fonts.load("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    EXPECT_FALSE(s.ok());
    // Both files are missing, and the message must name at least the regular one.
    EXPECT_NE(s.message().find("/nonexistent/Regular.ttf"), std::string::npos);
    EXPECT_FALSE(fonts.loaded());
}
