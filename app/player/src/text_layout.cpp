/*
 * Breaks text into lines and places its glyphs. measureText() and layoutText() both decode UTF-8
 * and go through wrapText(), so they break lines alike when given the same width. wrapText()
 * splits at newlines and leaves each paragraph to wrapParagraph(), whose stored line widths later
 * drive the alignment. layoutText() then walks a pen along each baseline and emits quads.
 */
#include <algorithm>
#include <cmath>

#include "player/text.h"

namespace player {

// Kerning sits between neighbours, so "ab" is advance(a) + kerning(a, b) + advance(b).
// layoutText() moves its pen by the same terms, which keeps aligned text in step with the measured
// width.
float lineWidth(const FontAtlas& atlas, std::u32string_view text) {
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) width += atlas.kerning(text[i - 1], text[i]);
        width += atlas.advance(text[i]);
    }
    return width;
}

namespace {

// Greedy fill of one paragraph (no '\n' inside).
void wrapParagraph(const FontAtlas& atlas, std::u32string_view paragraph, float maxWidth,
                   std::vector<TextLine>& out) {
    // A width of zero or less turns wrapping off; layoutText() passes 0 for that.
    if (maxWidth <= 0) {
        out.push_back({std::u32string(paragraph), lineWidth(atlas, paragraph)});
        return;
    }
    auto fits = [&](std::u32string_view s) { return lineWidth(atlas, s) <= maxWidth; };
    std::u32string line;
    // Kept apart from line.empty() because an empty word also counts: " a" splits into "" and "a",
    // and joining them restores the leading space.
    bool lineHasWord = false;
    auto flush = [&] {
        out.push_back({line, lineWidth(atlas, line)});
        line.clear();
        lineHasWord = false;
    };
    std::size_t start = 0;
    // The <= lets the loop run once more at the very end, so a trailing space gives a last empty
    // word and survives the join.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(U' ', start);
        if (end == std::u32string_view::npos) end = paragraph.size();
        std::u32string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        if (lineHasWord) {
            std::u32string joined = line + U' ';
            joined.append(word);
            if (fits(joined)) {
                line = std::move(joined);
                continue;
            }
            // The space at the break belongs to neither line.
            flush();
        }
        lineHasWord = true;
        if (fits(word)) {
            line.assign(word);
            continue;
        }
        // Too long for any line: break between characters.
        for (char32_t c : word) {
            std::u32string next = line + c;
            // A character goes onto an empty line even if it is wider than the limit, so no empty
            // lines appear before it. With room for two, "abcd" becomes "ab" and "cd", and the
            // next word may still join "cd".
            if (!line.empty() && !fits(next)) {
                flush();
                lineHasWord = true;
                next = std::u32string(1, c);
            }
            line = std::move(next);
        }
    }
    out.push_back({line, lineWidth(atlas, line)});
}

}  // namespace

// Each newline starts another line, so "a\n" gives "a" and an empty line, and empty text gives one
// empty line.
std::vector<TextLine> wrapText(const FontAtlas& atlas, std::u32string_view text, float maxWidth) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(U'\n', start);
        wrapParagraph(atlas,
                      text.substr(start, end == std::u32string_view::npos ? end : end - start),
                      maxWidth, lines);
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

namespace {

float blockHeight(const FontAtlas& atlas, std::size_t lineCount) {
    if (lineCount == 0) return 0;
    // Descent is expected to be negative. Three lines with line height 20, ascent 15 and descent
    // -5 measure 2 * 20 + 15 + 5 = 60.
    return float(lineCount - 1) * atlas.lineHeight() + atlas.ascent() - atlas.descent();
}

}  // namespace

Vec2 measureText(const FontAtlas& atlas, std::string_view utf8, float maxWidth) {
    std::vector<TextLine> lines = wrapText(atlas, decodeUtf8(utf8), maxWidth);
    float width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    return {width, blockHeight(atlas, lines.size())};
}

TextLayout layoutText(const FontAtlas& atlas, std::string_view utf8, Rect box, HAlign halign,
                      VAlign valign, bool wrap) {
    TextLayout layout;
    layout.lines = wrapText(atlas, decodeUtf8(utf8), wrap ? box.w : 0);
    float height = blockHeight(atlas, layout.lines.size());
    float top = box.y;
    // Text taller than the box makes this offset negative and sticks out equally above and below.
    if (valign == VAlign::Middle) top += (box.h - height) * 0.5f;
    if (valign == VAlign::Bottom) top += box.h - height;
    float baseline = std::round(top + atlas.ascent());
    for (const TextLine& line : layout.lines) {
        float pen = box.x;
        if (halign == HAlign::Center) pen += (box.w - line.width) * 0.5f;
        if (halign == HAlign::Right) pen += box.w - line.width;
        pen = std::round(pen);
        char32_t previous = 0;
        for (char32_t c : line.text) {
            if (previous != 0) pen += atlas.kerning(previous, c);
            previous = c;
            // Spaces move the pen without a quad, yet still count as the previous character for
            // kerning.
            if (c == U' ') {
                pen += atlas.advance(c);
                continue;
            }
            layout.quads.push_back(atlas.quad(c, pen, baseline));
        }
        baseline += std::round(atlas.lineHeight());
    }
    return layout;
}

}  // namespace player
