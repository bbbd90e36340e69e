// The screen canvases: images, buttons, sliders and labels in the UI layout's draw order, each
// in the rectangle the layout gives it and scaled by its canvas.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/ui.h"
#include "frame_parts.h"

namespace app::view {
namespace {

// Channels are multiplied one by one, alpha included, so white leaves a colour as it is and a
// half-transparent tint on a half-transparent image gives an alpha of 0.25.
Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::optional<player::IconKind> iconNamed(std::string_view name) {
    using player::IconKind;
    static const std::pair<std::string_view, IconKind> kIcons[] = {
        {"coin", IconKind::Coin},      {"lock", IconKind::Lock}, {"play", IconKind::Play},
        {"pause", IconKind::Pause},    {"home", IconKind::Home}, {"restart", IconKind::Restart},
        {"next", IconKind::Next},      {"back", IconKind::Back}, {"sound", IconKind::Sound},
        {"mute", IconKind::Mute},      {"star", IconKind::Star}, {"video", IconKind::Video},
        {"heart", IconKind::Heart},    {"gem", IconKind::Gem},   {"rating_star", IconKind::Star},
        {"forward", IconKind::Forward}};
    for (const auto& [n, kind] : kIcons)
        if (n == name) return kind;
    return std::nullopt;
}

// A sprite with colours of its own: the image's colour tints it, so white shows it as it is and
// black darkens it. The other icons are plain shapes in the image's colour.
Color ownColourOf(std::string_view sprite) {
    if (sprite == "rating_star") return Color{1.0f, 0.78f, 0.18f, 1};
    return Color::white();
}

player::HAlign hAlignOf(engine::HorizontalAlign a) {
    switch (a) {
        case engine::HorizontalAlign::Left:
            return player::HAlign::Left;
        case engine::HorizontalAlign::Center:
            return player::HAlign::Center;
        case engine::HorizontalAlign::Right:
            return player::HAlign::Right;
    }
    // Reached only by a value outside the three cases, which then counts as centred. With no
    // default label, compilers that check switches can still point out a newly added enumerator.
    return player::HAlign::Center;
}

player::VAlign vAlignOf(engine::VerticalAlign a) {
    switch (a) {
        case engine::VerticalAlign::Top:
            return player::VAlign::Top;
        case engine::VerticalAlign::Middle:
            return player::VAlign::Middle;
        case engine::VerticalAlign::Bottom:
            return player::VAlign::Bottom;
    }
    return player::VAlign::Middle;
}

// A box as wide as needed for text that must stay on one line, anchored like the original.
player::Rect unwrappedBox(player::Rect box, player::HAlign h) {
    // The box grows away from the edge or centre that the text is anchored to, so the text stays
    // put. A box at x 100 and 200 wide becomes x -1948 and 4296 wide when centred, and its middle
    // is still 200; right-aligned it starts at -3996 and still ends at 300.
    const float extra = 4096;
    if (h == player::HAlign::Center) return {box.x - extra / 2, box.y, box.w + extra, box.h};
    if (h == player::HAlign::Right) return {box.x - extra, box.y, box.w + extra, box.h};
    return {box.x, box.y, box.w + extra, box.h};
}

void drawImage(player::Renderer2D& r2d, const engine::Image& image, player::Rect box, Color color,
               float scale) {
    if (color.a <= 0.001f) return;
    if (auto icon = iconNamed(image.sprite)) {
        r2d.icon(*icon, box, multiply(ownColourOf(image.sprite), color));
        return;
    }
    if (image.fillMethod != engine::FillMethod::None && image.fillAmount < 1.0f) {
        player::FillMethod method = player::FillMethod::Horizontal;
        if (image.fillMethod == engine::FillMethod::Vertical) method = player::FillMethod::Vertical;
        if (image.fillMethod == engine::FillMethod::Radial) method = player::FillMethod::Radial360;
        r2d.filledImage(box, color, std::clamp(image.fillAmount, 0.0f, 1.0f), method);
        return;
    }
    if (image.sprite == "rounded") {
        r2d.roundedRect(box, std::min({14.0f * scale, box.w / 2, box.h / 2}), color);
    } else if (image.sprite == "circle" || image.sprite == "dot") {
        r2d.circle({box.x + box.w / 2, box.y + box.h / 2}, std::min(box.w, box.h) / 2, color);
    } else {
        r2d.rect(box, color);
    }
}

// A slider brings its own look when content gives it one: an image on it is the track, a child
// named "Fill" is the fill (cut to the value where it is drawn). What is missing is drawn here.
void drawSlider(player::Renderer2D& r2d, const engine::Slider& slider, player::Rect box) {
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    // The track takes 35% of the box height but at least 6, centred vertically. A box 40 high
    // gives a track of 14 starting 13 down; a box 10 high gives 6 instead of 3.5.
    const float trackH = std::max(6.0f, box.h * 0.35f);
    const player::Rect track{box.x, box.y + (box.h - trackH) / 2, box.w, trackH};
    if (!slider.gameObject().get<engine::Image>())
        r2d.roundedRect(track, trackH / 2, Color{0.1f, 0.14f, 0.2f, 0.85f});
    // A "Fill" child replaces the knob as well as the default fill, since both are drawn after
    // this return.
    if (slider.gameObject().findChild("Fill")) return;
    r2d.roundedRect({track.x, track.y, track.w * t, track.h}, trackH / 2,
                    Color{0.25f, 0.68f, 0.35f, 1});
    // This is a diameter: a box 40 high gives 20, drawn with a radius of 12 after the extra 2. The
    // knob is centred on the end of the fill, so at 0 and 1 half of it reaches past the track.
    const float knob = std::max(trackH, box.h * 0.5f);
    r2d.circle({track.x + track.w * t, box.y + box.h / 2}, knob / 2 + 2, Color::white());
}

// The part of a slider's "Fill" child that its value shows, from the left.
const engine::Slider* sliderFilledBy(const engine::GameObject& object) {
    // A null result means the image isn't a slider's fill and keeps its full width; so does a
    // "Fill" whose parent's slider is disabled.
    if (object.name() != "Fill" || !object.parent()) return nullptr;
    const auto* slider = object.parent()->get<engine::Slider>();
    return slider && slider->enabled() ? slider : nullptr;
}

// Rich text: one run goes to the toolkit as is (wrapped when asked); several runs are set on
// lines broken at '\n', each line's runs side by side on a shared bottom.
void drawLabel(player::Renderer2D& r2d, const engine::Label& label, player::Rect box, float scale) {
    const std::vector<engine::TextRun> runs = label.runs();
    const player::HAlign h = hAlignOf(label.alignment.horizontal);
    const player::VAlign v = vAlignOf(label.alignment.vertical);
    if (runs.empty()) return;
    if (runs.size() == 1) {
        const engine::TextRun& run = runs.front();
        r2d.text(run.text, label.wrap ? box : unwrappedBox(box, h), run.fontSize * scale,
                 run.color.value_or(label.color), h, v, run.bold);
        return;
    }
    struct Piece {
        std::string text;
        float size;
        bool bold;
        Color color;
        float width = 0, ascent = 0, descent = 0;  // descent below the baseline, positive
    };
    // Without loaded fonts no atlas is asked for, the pieces keep an ascent and descent of 0, and
    // the line heights come from the label's font size alone.
    const bool haveFonts = r2d.fonts().loaded();
    // Starting with one empty line keeps lines.back() valid. A run without '\n' leaves its line
    // open, so the next run continues beside it.
    std::vector<std::vector<Piece>> lines(1);
    for (const engine::TextRun& run : runs) {
        std::string_view rest = run.text;
        while (true) {
            // Each '\n' opens a new line even when nothing stands before it: "a\n\nb" gives three
            // lines with the middle one empty, and a trailing '\n' adds an empty last line.
            const std::size_t br = rest.find('\n');
            const std::string_view part = rest.substr(0, br);
            if (!part.empty()) {
                Piece piece{std::string(part), run.fontSize * scale, run.bold,
                            run.color.value_or(label.color)};
                piece.width = r2d.measure(piece.text, piece.size, piece.bold).x;
                if (haveFonts) {
                    const player::FontAtlas& atlas = r2d.fonts().atlas(piece.size, piece.bold);
                    piece.ascent = atlas.ascent();
                    piece.descent = -atlas.descent();
                }
                lines.back().push_back(std::move(piece));
            }
            if (br == std::string_view::npos) break;
            lines.emplace_back();
            rest = rest.substr(br + 1);
        }
    }
    // Each line is as tall as its largest run; the runs share one baseline.
    struct LineMetrics {
        float width = 0, ascent = 0, descent = 0;
    };
    std::vector<LineMetrics> metrics;
    float total = 0;
    for (const auto& line : lines) {
        LineMetrics m;
        // These are also minimums for lines with text: a label size of 20 at scale 1 gives at
        // least 16 above the baseline and 5 below, so smaller runs don't pull the lines closer
        // together.
        m.ascent = label.fontSize * scale * 0.8f;  // empty lines keep the label's own height
        m.descent = label.fontSize * scale * 0.25f;
        for (const Piece& p : line) {
            m.width += p.width;
            m.ascent = std::max(m.ascent, p.ascent);
            m.descent = std::max(m.descent, p.descent);
        }
        metrics.push_back(m);
        total += m.ascent + m.descent;
    }
    float y = box.y;
    // Text taller than the box makes this offset negative, so it spills out evenly above and
    // below.
    if (v == player::VAlign::Middle) y = box.y + (box.h - total) / 2;
    if (v == player::VAlign::Bottom) y = box.y + box.h - total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineMetrics& m = metrics[i];
        float x = box.x;
        if (h == player::HAlign::Center) x = box.x + (box.w - m.width) / 2;
        if (h == player::HAlign::Right) x = box.x + box.w - m.width;
        // The line's largest ascent sets the baseline. With ascents of 16 and 24, the smaller
        // piece's box starts 8 below the line's top and the larger one's at the top.
        const float baseline = y + m.ascent;
        for (const Piece& p : lines[i]) {
            // Top-aligned text puts its baseline one ascent below the box top.
            const player::Rect pieceBox{x, baseline - p.ascent, p.width + 2, p.ascent + p.descent};
            r2d.text(p.text, pieceBox, p.size, p.color, player::HAlign::Left, player::VAlign::Top,
                     p.bold);
            // Only the measured width moves x on; the 2 units of slack in pieceBox would otherwise
            // open gaps between runs.
            x += p.width;
        }
        y += m.ascent + m.descent;
    }
}

}  // namespace

void drawCanvases(player::Renderer2D& r2d, engine::World& world, int width, int height,
                  Vec2 mouse) {
    auto* layout = world.service<engine::UiLayout>();
    if (!layout) return;
    const Vec2 screen{float(width), float(height)};
    engine::Button* hovered = mouse.x >= 0 ? layout->topmostButtonAt(mouse) : nullptr;
    for (const engine::UiDrawItem& item : layout->drawOrder()) {
        if (!item.object || !item.canvas) continue;
        const engine::GameObject& object = *item.object;
        const float scale = item.canvas->scaleFactor(screen);
        const player::Rect box = topLeftRect(item.rect.min(), item.rect.max(), float(height));

        Color tint = Color::white();
        if (auto* button = object.get<engine::Button>(); button && button->enabled()) {
            const bool pressed = layout->isPressed(button);
            tint = button->tint(pressed);
            if (button->interactable && button == hovered && !pressed)
                tint = button->highlightColor;
        }
        if (auto* image = object.get<engine::Image>(); image && image->enabled()) {
            player::Rect shown = box;
            if (const engine::Slider* slider = sliderFilledBy(object))
                shown.w *= std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
            if (shown.w >= 0.5f) drawImage(r2d, *image, shown, multiply(image->color, tint), scale);
        }
        if (auto* slider = object.get<engine::Slider>(); slider && slider->enabled())
            drawSlider(r2d, *slider, box);
        if (auto* label = object.get<engine::Label>(); label && label->enabled())
            drawLabel(r2d, *label, box, scale);
    }
}

void drawImmediateLabels(player::Renderer2D& r2d, engine::World& world, int height) {
    auto* gui = world.service<engine::ImmediateGui>();
    if (!gui) return;
    for (const engine::GuiLabel& label : gui->labels()) {
        // The label's y counts up from the bottom of the screen and the box needs its top edge
        // counted down: at a height of 720, y 20 and height 30 give 670.
        const player::Rect box{label.rect.x, float(height) - label.rect.y - label.rect.height,
                               label.rect.width, label.rect.height};
        r2d.text(label.text, box, label.fontSize, label.color, hAlignOf(label.anchor.horizontal),
                 vAlignOf(label.anchor.vertical));
    }
}

void drawWorldLabels(player::Renderer2D& r2d, const std::vector<ScreenLabel>& labels) {
    for (const ScreenLabel& label : labels) {
        // Measured as bold because both copies below are drawn bold; the box is then centred on
        // the label's point with 2 units to spare on each side.
        const Vec2 size = r2d.measure(label.text, label.pixelSize, true);
        const player::Rect box{label.center.x - size.x / 2 - 2, label.center.y - size.y / 2,
                               size.x + 4, size.y};
        // A dark copy underneath keeps it readable over the sky and the ground alike.
        r2d.text(label.text, {box.x + 2, box.y + 2, box.w, box.h}, label.pixelSize,
                 Color{0, 0, 0, 0.6f * label.color.a}, player::HAlign::Center,
                 player::VAlign::Middle, true);
        // Drawn second so that it covers the dark copy, whose alpha follows the label's own,
        // letting both fade out together.
        r2d.text(label.text, box, label.pixelSize, label.color, player::HAlign::Center,
                 player::VAlign::Middle, true);
    }
}

}  // namespace app::view
