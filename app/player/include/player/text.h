// Fonts and text layout: loads TrueType faces, bakes one glyph atlas per (pixel size, weight)
// on first use and keeps it, and turns UTF-8 strings into positioned glyph quads with word wrap
// and alignment inside a rectangle. Pure CPU work: never touches GL (the 2D renderer uploads
// the atlases), so layout can be checked without a display.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "player/status.h"

namespace player {

using engine::Vec2;

// Pixel rectangle, origin top-left, y down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Decodes UTF-8; malformed sequences become U+FFFD rather than failing.
std::u32string decodeUtf8(std::string_view text);

struct GlyphQuad {
    float x0, y0, x1, y1;  // screen pixels
    float u0, v0, u1, v1;  // atlas texture coordinates
};

// One face baked at one pixel size: an 8-bit coverage image plus per-glyph metrics. Covers
// printable ASCII, Latin-1 and a few common punctuation marks; anything else draws as '?'.
class FontAtlas {
  public:
    int pixelSize() const { return pixelSize_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return lineHeight_; }
    float advance(char32_t codepoint) const;
    // Pair adjustment from the font's kerning data (negative pulls the pair together).
    float kerning(char32_t left, char32_t right) const;
    bool hasGlyph(char32_t codepoint) const { return index_.count(codepoint) != 0; }
    // Quad of a glyph whose pen sits at (penX, baselineY); advances penX.
    GlyphQuad quad(char32_t codepoint, float& penX, float baselineY) const;

  private:
    friend class FontLibrary;
    struct Packed {
        std::uint16_t x0, y0, x1, y1;
        float xoff, yoff, xadvance, xoff2, yoff2;
    };
    const Packed& packed(char32_t codepoint) const;

    int pixelSize_ = 0, width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::map<char32_t, std::size_t> index_;
    std::vector<Packed> glyphs_;
    std::function<float(char32_t, char32_t)> kern_;
    mutable std::map<std::pair<char32_t, char32_t>, float> kernCache_;
};

// Regular and bold faces and the atlases baked from them.
class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Loads the bundled system sans faces (regular and bold).
    Status loadDefault();
    Status load(const std::string& regularPath, const std::string& boldPath);
    bool loaded() const { return regular_ != nullptr; }

    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 160;
    // Bakes on first request; sizes are rounded and clamped to the supported range. Must only be
    // called once loaded() is true.
    const FontAtlas& atlas(float pixelSize, bool bold);
    std::size_t bakedCount() const { return atlases_.size(); }
    // Changes whenever faces are (re)loaded, which drops every baked atlas.
    int generation() const { return generation_; }

  private:
    struct Face;
    std::unique_ptr<Face> regular_, bold_;
    std::map<std::pair<int, bool>, std::unique_ptr<FontAtlas>> atlases_;
    int generation_ = 0;
};

struct TextLine {
    std::u32string text;
    float width = 0;
};

// Width of one line of text: advances plus kerning (no line breaks considered).
float lineWidth(const FontAtlas& atlas, std::u32string_view text);
// Breaks text into lines at '\n' and, when maxWidth > 0, at spaces so each line fits; a word
// wider than maxWidth on its own is split between characters.
std::vector<TextLine> wrapText(const FontAtlas& atlas, std::u32string_view text, float maxWidth);
// Size of the text's block: widest line by (lines - 1) * lineHeight + ascent - descent.
Vec2 measureText(const FontAtlas& atlas, std::string_view utf8, float maxWidth = 0);

struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<GlyphQuad> quads;
};

// Wraps inside box.w and aligns the block inside the box; pen positions land on whole pixels so
// text stays crisp. Text that does not fit vertically overflows the box rather than vanishing.
TextLayout layoutText(const FontAtlas& atlas, std::string_view utf8, Rect box, HAlign halign,
                      VAlign valign, bool wrap = true);

}  // namespace player
