/*
 * Turns UTF-8 bytes into code points and puts U+FFFD in place of malformed input instead of
 * failing. After a bad sequence it moves on by a single byte, so a valid character right behind
 * the damage is still decoded.
 */
#include "player/text.h"

namespace player {

std::u32string decodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    // Each pass consumes at least one byte and adds one code point, so this capacity is enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = -1;
        if (lead < 0x80) {
            extra = 0;
        } else if ((lead >> 5) == 0x6) {
            extra = 1;
        } else if ((lead >> 4) == 0xE) {
            extra = 2;
        } else if ((lead >> 3) == 0x1E) {
            extra = 3;
        }
        if (extra < 0 || i + std::size_t(extra) >= text.size()) {
            out.push_back(kReplacement);  // stray continuation byte or truncated sequence
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. For C3 A9 that gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Reject overlong forms, surrogates and values past the Unicode range.
        static constexpr char32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
        if (!valid || cp < kMinForLength[extra] || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

}  // namespace player
