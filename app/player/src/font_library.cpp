// Glyph baking with stb_truetype; this file holds its implementation.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <iterator>

#include "player/text.h"

namespace player {

// stb's font info keeps a pointer into `bytes`, so the two live together and the bytes must not
// change once the font is initialised.
struct FontLibrary::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

namespace {

// Latin-1 plus the typographic marks that turn up in UI strings.
std::vector<int> bakedCodepoints() {
    std::vector<int> cps;
    // The printable ASCII range includes '?', which packed() needs as its fallback glyph. Control
    // codes 127 to 159 are skipped; the three groups together make 204 glyphs.
    for (int c = 32; c < 127; ++c)
        cps.push_back(c);
    for (int c = 160; c < 256; ++c)
        cps.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122,
                  0x2190, 0x2192, 0xFFFD}) {
        cps.push_back(c);
    }
    return cps;
}

}  // namespace

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

Status FontLibrary::loadDefault() {
    std::string dir = MENAGERIE_FONT_DIR;
    return load(dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf");
}

// Both faces load into locals first, so a failed regular face leaves the current faces, atlases
// and generation untouched.
Status FontLibrary::load(const std::string& regularPath, const std::string& boldPath) {
    auto loadFace = [](const std::string& path, std::unique_ptr<Face>& face) -> Status {
        std::ifstream in(path, std::ios::binary);
        if (!in) return Status::failure("could not open font file " + path);
        auto loaded = std::make_unique<Face>();
        loaded->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // An empty file is turned into a bad offset here, so stb never reads from an empty buffer.
        int offset =
            loaded->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(loaded->bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&loaded->info, loaded->bytes.data(), offset)) {
            return Status::failure("not a usable TrueType font: " + path);
        }
        face = std::move(loaded);
        return Status::success();
    };
    std::unique_ptr<Face> regular, bold;
    if (Status s = loadFace(regularPath, regular); !s) return s;
    // A missing bold face is not fatal: bold text falls back to the regular face.
    if (!loadFace(boldPath, bold)) bold = nullptr;
    regular_ = std::move(regular);
    bold_ = std::move(bold);
    // Baked atlases hold pointers to the old faces for kerning, so they must go too. References
    // handed out by atlas() end here, and the new generation number tells holders to fetch again.
    atlases_.clear();
    ++generation_;
    return Status::success();
}

const FontAtlas& FontLibrary::atlas(float pixelSize, bool bold) {
    assert(loaded());
    // Rounding and clamping come before the lookup so that close sizes share one atlas: 15.6 and
    // 16.2 both use 16, 2 becomes 6 and 400 becomes 160.
    int size = std::clamp(int(std::lround(pixelSize)), kMinPixelSize, kMaxPixelSize);
    // The key records the face really used, so without a bold face both weights share one atlas
    // instead of baking it twice.
    bool useBold = bold && bold_ != nullptr;
    auto key = std::pair{size, useBold};
    if (auto it = atlases_.find(key); it != atlases_.end()) return *it->second;

    const Face& face = useBold ? *bold_ : *regular_;
    std::vector<int> cps = bakedCodepoints();
    std::vector<stbtt_packedchar> packed(cps.size());
    auto atlas = std::make_unique<FontAtlas>();
    // Grow the page until every glyph fits; 96 px Latin-1 needs about 1024 x 1024.
    for (int side = 256; side <= 4096; side *= 2) {
        int w = side, h = side;
        // Each attempt starts from a blank page, since a failed one may already have drawn some
        // glyphs.
        std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h), 0);
        stbtt_pack_context pc;
        // One pixel of padding keeps neighbouring glyphs apart in the texture.
        if (!stbtt_PackBegin(&pc, pixels.data(), w, h, 0, 1, nullptr)) continue;
        stbtt_pack_range range{};
        // A positive size means the height from ascent to descent, the same measure as the scale
        // computed below, so glyphs and line metrics agree.
        range.font_size = float(size);
        range.array_of_unicode_codepoints = cps.data();
        range.num_chars = int(cps.size());
        range.chardata_for_range = packed.data();
        int ok = stbtt_PackFontRanges(&pc, face.bytes.data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        if (ok) {
            atlas->width_ = w;
            atlas->height_ = h;
            atlas->pixels_ = std::move(pixels);
            break;
        }
    }
    assert(atlas->width_ > 0 && "glyphs did not fit the largest atlas page");

    // Font units become pixels here. With an ascent of 1900, a descent of -500 and no gap, size 16
    // gives about 12.67, -3.33 and a line height of 16.
    float scale = stbtt_ScaleForPixelHeight(&face.info, float(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    atlas->pixelSize_ = size;
    atlas->ascent_ = float(ascent) * scale;
    atlas->descent_ = float(descent) * scale;
    atlas->lineHeight_ = float(ascent - descent + gap) * scale;
    // The atlas never outlives its face: reloading faces drops every atlas.
    const stbtt_fontinfo* info = &face.info;
    atlas->kern_ = [info, scale](char32_t left, char32_t right) {
        return float(stbtt_GetCodepointKernAdvance(info, int(left), int(right))) * scale;
    };
    atlas->glyphs_.reserve(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        atlas->glyphs_.push_back(
            {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2});
        // packed[i] belongs to cps[i], so the same index finds the metrics of a codepoint.
        atlas->index_[char32_t(cps[i])] = i;
    }
    // The map owns each atlas through a pointer, so the returned reference stays valid while other
    // sizes are baked, until the next successful load().
    return *atlases_.emplace(key, std::move(atlas)).first->second;
}

const FontAtlas::Packed& FontAtlas::packed(char32_t codepoint) const {
    auto it = index_.find(codepoint);
    if (it == index_.end()) it = index_.find(U'?');
    assert(it != index_.end());
    return glyphs_[it->second];
}

float FontAtlas::advance(char32_t codepoint) const {
    return packed(codepoint).xadvance;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    if (!kern_) return 0;
    // Characters drawn as '?' kern as '?'.
    if (!hasGlyph(left)) left = U'?';
    if (!hasGlyph(right)) right = U'?';
    auto key = std::pair{left, right};
    auto it = kernCache_.find(key);
    // Zero results are cached too, so each pair asks the font once. This writes to the atlas even
    // though the method is const, so two threads must not call it on one atlas at once.
    if (it == kernCache_.end()) it = kernCache_.emplace(key, kern_(left, right)).first;
    return it->second;
}

GlyphQuad FontAtlas::quad(char32_t codepoint, float& penX, float baselineY) const {
    const Packed& p = packed(codepoint);
    // Whole-pixel placement keeps the baked coverage unfiltered, hence sharp.
    float x = std::floor(penX + p.xoff + 0.5f);
    float y = std::floor(baselineY + p.yoff + 0.5f);
    float iw = 1.0f / float(width_), ih = 1.0f / float(height_);
    // The quad is exactly as large as the glyph's atlas area, so one texel covers one screen
    // pixel.
    GlyphQuad q{x,
                y,
                x + float(p.x1 - p.x0),
                y + float(p.y1 - p.y0),
                float(p.x0) * iw,
                float(p.y0) * ih,
                float(p.x1) * iw,
                float(p.y1) * ih};
    // The pen keeps its fraction, so rounding errors do not add up along a line. From 10.3 with an
    // offset of 0.6 the glyph is drawn at 11, and an advance of 7.4 moves the pen to 17.7.
    penX += p.xadvance;
    return q;
}

}  // namespace player
