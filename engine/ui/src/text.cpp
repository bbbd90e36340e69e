/*
 * Turns alignment words and tagged text into values the widgets use. parseTextAlignment splits a
 * phrase into words and fits each to an axis, and the field codec builds on it to report bad JSON.
 * parseRichText scans once, keeping a stack of styles: an understood opening tag pushes a level,
 * its matching closing tag pops it, and text between tags is appended in the style on top. Tags
 * that are not understood stay in the output as text.
 */
#include <cstdlib>
#include <string>

#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Runs of separators yield no empty parts, so "top--left" gives "top" and "left". The loop goes
// one step past the last character to flush the final word. The parts are views into the argument
// and live no longer than its characters.
std::vector<std::string_view> splitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '-' || text[i] == ' ' || text[i] == '_') {
            if (i > start) parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Accepts the whole text or nothing: "24px" loses its suffix and gives 24, while "24pt" leaves
// "pt" unread and fails. out changes only on success.
bool parseNumber(std::string_view text, float& out) {
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    if (text.empty()) return false;
    // strtof needs a terminated string, which a string_view does not promise.
    std::string owned(text);
    char* end = nullptr;
    float v = std::strtof(owned.c_str(), &end);
    // Written as !(v > 0) so that NaN is refused along with zero and negatives.
    if (end != owned.c_str() + owned.size() || !(v > 0)) return false;
    out = v;
    return true;
}

struct Style {
    float size;
    bool bold;
    std::optional<Color> color;
    enum Kind { Size, Bold, Colour } kind;  // which tag opened this level
};

}  // namespace

bool parseTextAlignment(std::string_view text, TextAlignment& out) {
    auto parts = splitParts(text);
    if (parts.empty() || parts.size() > 2) return false;
    TextAlignment result;
    bool haveVertical = false, haveHorizontal = false;
    int centres = 0;  // "center" fills whichever axis is left open: "center-left" is middle-left
    for (std::string_view p : parts) {
        bool vertical = false;
        if (p == "left") {
            result.horizontal = HorizontalAlign::Left;
        } else if (p == "right") {
            result.horizontal = HorizontalAlign::Right;
        } else if (p == "top" || p == "upper") {
            result.vertical = VerticalAlign::Top, vertical = true;
        } else if (p == "bottom" || p == "lower") {
            result.vertical = VerticalAlign::Bottom, vertical = true;
        } else if (p == "middle") {
            result.vertical = VerticalAlign::Middle, vertical = true;
        } else if (p == "center" || p == "centre") {
            ++centres;
            continue;
        } else {
            return false;
        }
        bool& have = vertical ? haveVertical : haveHorizontal;
        if (have) return false;  // two words for one axis, e.g. "top-bottom"
        have = true;
    }
    // "top-center" leaves one axis open for its one centre word, so 1 > 1 is false and it passes.
    // An open axis keeps the value a new TextAlignment starts with.
    if (centres > int(!haveVertical) + int(!haveHorizontal)) return false;
    out = result;
    return true;
}

std::string formatTextAlignment(TextAlignment a) {
    const char* v = a.vertical == VerticalAlign::Top      ? "top"
                    : a.vertical == VerticalAlign::Bottom ? "bottom"
                                                          : "middle";
    const char* h = a.horizontal == HorizontalAlign::Left    ? "left"
                    : a.horizontal == HorizontalAlign::Right ? "right"
                                                             : "center";
    return std::string(v) + "-" + h;
}

bool FieldCodec<TextAlignment>::read(TextAlignment& v, const Json& j, FieldReader& r) {
    // The type test comes first so that get<std::string>() runs only on a string. On failure v
    // keeps its old value.
    if (!j.is_string() || !parseTextAlignment(j.get<std::string>(), v)) {
        r.error(
            "expected an alignment such as \"middle-center\" (top|middle|bottom and "
            "left|center|right), found " +
            j.dump());
        return false;
    }
    return true;
}

std::vector<TextRun> parseRichText(std::string_view text, float baseSize, bool baseBold) {
    std::vector<TextRun> runs;
    std::vector<Style> stack;
    auto current = [&]() -> Style {
        return stack.empty() ? Style{baseSize, baseBold, std::nullopt, Style::Size} : stack.back();
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        Style s = current();
        if (!runs.empty() && runs.back().fontSize == s.size && runs.back().bold == s.bold &&
            runs.back().color == s.color) {
            runs.back().text += piece;
        } else {
            runs.push_back(TextRun{std::string(piece), s.size, s.bold, s.color});
        }
    };
    // Applies the tag if it is one we understand; false leaves it as literal text.
    auto applyTag = [&](std::string_view tag) {
        if (!tag.empty() && tag.front() == '/') {
            std::string_view name = tag.substr(1);
            Style::Kind kind;
            if (name == "size")
                kind = Style::Size;
            else if (name == "b")
                kind = Style::Bold;
            else if (name == "color")
                kind = Style::Colour;
            else
                return false;
            // A closing tag must match the innermost open level. With b opened first and size=20
            // inside it, the top is Size, so "/b" becomes text and both styles stay in force.
            if (stack.empty() || stack.back().kind != kind) return false;
            stack.pop_back();
            return true;
        }
        // Starting from a copy of the current style lets nested tags add up, and popping the level
        // brings the outer style back untouched.
        Style s = current();
        if (tag == "b") {
            s.bold = true, s.kind = Style::Bold;
        } else if (tag.starts_with("size=")) {
            if (!parseNumber(tag.substr(5), s.size)) return false;
            s.kind = Style::Size;
        } else if (tag.starts_with("color=")) {
            std::string_view value = tag.substr(6);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            Color c;
            if (!parseColor(Json(std::string(value)), c)) return false;
            s.color = c, s.kind = Style::Colour;
        } else {
            return false;
        }
        stack.push_back(s);
        return true;
    };

    // literalStart is the first character not yet appended. For "a<x>b", "a" goes out, the refused
    // tag leaves literalStart at 1, and the final append adds "<x>b", which merges into the same
    // run.
    std::size_t literalStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::size_t close = text.find_first_of("<>", i + 1);
        // No bracket follows, so the rest, this '<' included, is text for the final append.
        if (close == std::string_view::npos) break;
        if (text[close] == '<') {  // a stray '<': the next one may open a real tag
            i = close;
            continue;
        }
        // Text before the tag is in the style in force before it; merging keeps runs whole
        // when the tag turns out to be literal.
        append(text.substr(literalStart, i - literalStart));
        literalStart = i;
        if (applyTag(text.substr(i + 1, close - i - 1))) literalStart = close + 1;
        i = close + 1;
    }
    append(text.substr(literalStart));
    return runs;
}

std::string Label::plainText() const {
    std::string out;
    for (const TextRun& run : runs())
        out += run.text;
    return out;
}

}  // namespace engine
