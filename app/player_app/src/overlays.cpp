// What is drawn over the game's own interface: the overhead maps a scene asks for, the simulated
// ads and the line of controls at the bottom.
#include <algorithm>
#include <cmath>

#include "engine/runtime/ad_platform.h"
#include "engine/ui/overlays.h"
#include "fmt/format.h"
#include "frame_parts.h"

namespace app::view {
namespace {

const Color kAdBackground{0.93f, 0.93f, 0.9f, 1};
const Color kAdInk{0.12f, 0.12f, 0.14f, 1};
const Color kAdFrame{0.55f, 0.55f, 0.52f, 1};

// Places a w by h box in the window, with its origin at the top left. Both axes start centred, and
// each switch then overrides one of them. A 728 by 90 box at BottomCenter in a 1280 by 720 window
// keeps x = 276 and gets y = 720 - 90 - 8 = 622.
player::Rect anchored(engine::ScreenAnchor anchor, float w, float h, int width, int height) {
    const float margin = 8;
    float x = (width - w) / 2, y = (height - h) / 2;
    switch (anchor) {
        case engine::ScreenAnchor::TopLeft:
        case engine::ScreenAnchor::CenterLeft:
        case engine::ScreenAnchor::BottomLeft:
            x = margin;
            break;
        case engine::ScreenAnchor::TopRight:
        case engine::ScreenAnchor::CenterRight:
        case engine::ScreenAnchor::BottomRight:
            x = width - w - margin;
            break;
        // The middle column, and anything not listed, keeps the centred x.
        default:
            break;
    }
    switch (anchor) {
        case engine::ScreenAnchor::TopLeft:
        case engine::ScreenAnchor::TopCenter:
        case engine::ScreenAnchor::TopRight:
            y = margin;
            break;
        case engine::ScreenAnchor::BottomLeft:
        case engine::ScreenAnchor::BottomCenter:
        case engine::ScreenAnchor::BottomRight:
            y = height - h - margin;
            break;
        default:
            break;
    }
    return {x, y, w, h};
}

const char* fullscreenKind(engine::AdFormat format) {
    switch (format) {
        case engine::AdFormat::Rewarded:
            return "Rewarded video";
        case engine::AdFormat::AppOpen:
            return "App open ad";
        // Formats without a case of their own are titled as interstitials.
        default:
            return "Interstitial";
    }
}

}  // namespace

void drawMinimaps(player::Renderer2D& r2d, engine::World& world, int width, int height) {
    for (const engine::MapOverlay& map : engine::mapOverlays(world)) {
        // Square and inside the window whatever the aspect, centred where content put it.
        const float side = std::min(map.w * width, map.h * height);
        const float cx = (map.x + map.w / 2) * width, cy = height - (map.y + map.h / 2) * height;
        const player::Rect box{cx - side / 2, cy - side / 2, side, side};
        // Opaque, so the world behind never reads as markers.
        r2d.roundedRect(box, 10, Color{0.08f, 0.12f, 0.16f, 1.0f});
        r2d.outline(box, 2, Color{1, 1, 1, 0.55f}, 10);
        r2d.pushClip(box);
        const float half = side / 2 - 6;
        for (const engine::MapOverlayMarker& m : map.markers) {
            // Map x to the right, map y upwards.
            const Vec2 p{cx + m.position.x * half, cy - m.position.y * half};
            const float radius = std::clamp(5.0f * m.size, 2.0f, 14.0f);
            r2d.circle(p, radius + 1.5f, Color{0, 0, 0, 0.6f});
            r2d.circle(p, radius, m.color);
        }
        // The map's centre is the player: a gold dot in a white ring, unlike any animal's, with
        // a white arrow the way it faces.
        if (map.heading) {
            const Vec2 d{map.heading->x, -map.heading->y};  // window y grows downwards
            const Vec2 across{-d.y, d.x};
            const Vec2 tip{cx + d.x * 20, cy + d.y * 20};
            const Vec2 base{cx + d.x * 6, cy + d.y * 6};
            r2d.triangle(tip, base + across * 8, base - across * 8, Color::white());
        }
        r2d.circle({cx, cy}, 9, Color::white());
        r2d.circle({cx, cy}, 6.5f, Color{0.08f, 0.12f, 0.16f, 1.0f});
        r2d.circle({cx, cy}, 4.5f, Color{0.95f, 0.71f, 0.2f, 1.0f});
        r2d.popClip();
    }
}

void drawHelpLine(player::Renderer2D& r2d, engine::World& world, int width, int height) {
    // Each scene says in its content which controls it uses; a scene that says nothing gets
    // no line.
    const std::string help = engine::controlHelpText(world);
    if (help.empty()) return;
    const float h = 22;
    r2d.rect({0, height - h, float(width), h}, Color{0, 0, 0, 0.45f});
    r2d.text(help, {0, height - h, float(width), h}, 14, Color{1, 1, 1, 0.9f},
             player::HAlign::Center, player::VAlign::Middle);
}

// Drawing and click handling both take their rectangles from here, so a click lands on what is
// seen as long as both pass the same screen state and window size.
AdLayout layoutAds(const engine::AdScreenState& screen, int width, int height) {
    AdLayout layout;
    for (const engine::AdViewOnScreen& view : screen.views) {
        // A view left out here is neither drawn nor clickable.
        if (!view.visible || !view.loaded) continue;
        const bool mrec = view.format == engine::AdFormat::MRec;
        // A banner is 728 pixels wide but leaves 8 at each side of a narrow window: a width of 720
        // gives 704.
        const float w = mrec ? 300 : std::min(728.0f, width - 16.0f);
        const float h = mrec ? 250 : 90;
        layout.views.push_back(
            {view.format, view.unit, anchored(view.anchor, w, h, width, height)});
    }
    // The views stay in the layout under a full-screen ad; drawAds covers them and adHitAt ignores
    // them.
    if (screen.fullscreen) {
        layout.fullscreen = screen.fullscreen;
        layout.fullscreenRect = {0, 0, float(width), float(height)};
        // The button ends 20 pixels from the right edge: at width 1280 it spans 1204 to 1260.
        layout.closeButton = {float(width) - 76, 20, 56, 56};
    }
    return layout;
}

// Paints the views first and the opaque full-screen ad over them. Nothing is measured against the
// window here; the card and its text are placed from the layout's rectangles.
void drawAds(player::Renderer2D& r2d, const AdLayout& layout) {
    for (const AdLayout::View& view : layout.views) {
        r2d.rect(view.rect, kAdBackground);
        r2d.outline(view.rect, 2, kAdFrame);
        const bool mrec = view.format == engine::AdFormat::MRec;
        r2d.text(mrec ? "Medium rectangle (simulated ad)" : "Banner (simulated ad)", view.rect,
                 mrec ? 18 : 20, kAdInk, player::HAlign::Center, player::VAlign::Middle, true);
    }
    if (!layout.fullscreen) return;
    const engine::FullscreenAdOnScreen& ad = *layout.fullscreen;
    const player::Rect& full = layout.fullscreenRect;
    r2d.rect(full, Color{0.1f, 0.1f, 0.12f, 1});
    // The card leaves 15% free at the sides and 20% above and below: in 1280 by 720 it starts at
    // (192, 144) and measures 896 by 432.
    const player::Rect card{full.x + full.w * 0.15f, full.y + full.h * 0.2f, full.w * 0.7f,
                            full.h * 0.6f};
    r2d.roundedRect(card, 18, kAdBackground);
    r2d.text(fullscreenKind(ad.format), {card.x, card.y + 40, card.w, 60}, 44, kAdInk,
             player::HAlign::Center, player::VAlign::Middle, true);
    // The unit's raw identifier means nothing to a player; the placement, when there is one, does.
    r2d.text(ad.placement.empty() ? std::string("Simulated ad")
                                  : fmt::format("Simulated ad  ·  {}", ad.placement),
             {card.x, card.y + 110, card.w, 40}, 22, kAdFrame, player::HAlign::Center,
             player::VAlign::Middle);
    // Rounded up, so 4.2 seconds reads "5 s left" and the count does not show 0 while time
    // remains.
    const std::string timing = ad.waitsForClose || ad.secondsLeft <= 0
                                   ? std::string("Close it with the X to go back to the game")
                                   : fmt::format("{} s left", int(std::ceil(ad.secondsLeft)));
    r2d.text(timing, {card.x, card.y + card.h - 110, card.w, 50}, 30, kAdInk,
             player::HAlign::Center, player::VAlign::Middle);
    const player::Rect& close = layout.closeButton;
    r2d.circle({close.x + close.w / 2, close.y + close.h / 2}, close.w / 2, Color::white());
    // The cross stays 30% in from the button's edges, about 17 of its 56 pixels, which keeps it
    // inside the circle.
    const float inset = close.w * 0.3f;
    r2d.line({close.x + inset, close.y + inset},
             {close.x + close.w - inset, close.y + close.h - inset}, 5, kAdInk);
    r2d.line({close.x + close.w - inset, close.y + inset},
             {close.x + inset, close.y + close.h - inset}, 5, kAdInk);
}

// A full-screen ad takes the whole window: a point off the close button counts as Fullscreen, even
// over a banner. `view` is written only for the View result and points into layout.views, so the
// layout must outlive its use.
AdHit adHitAt(const AdLayout& layout, Vec2 point, const AdLayout::View** view) {
    if (layout.fullscreen)
        return rectContains(layout.closeButton, point) ? AdHit::Close : AdHit::Fullscreen;
    // Later views are drawn over earlier ones.
    for (auto it = layout.views.rbegin(); it != layout.views.rend(); ++it) {
        // The right and bottom edges are exclusive, so two touching rectangles never both claim a
        // point.
        if (!rectContains(it->rect, point)) continue;
        if (view) *view = &*it;
        return AdHit::View;
    }
    return AdHit::None;
}

}  // namespace app::view
