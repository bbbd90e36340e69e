// Icons drawn from shapes in a square centred in the box, so they scale to any button size.
#include <algorithm>
#include <cmath>

#include "player/renderer2d.h"

namespace player {
namespace {

// Maps icon units onto the button, so the shapes below use the same numbers at any size. With
// centre (20, 10) and half 10, at(0.5, -1) gives (25, 0) and len(0.4) gives 4.
struct IconFrame {
    Vec2 centre;
    // Pixels per icon unit, which is half the shorter side of the box; the icon stays square in a
    // wide box.
    float half;
    // Point from icon units: -1..1 across, y down.
    Vec2 at(float u, float v) const { return {centre.x + u * half, centre.y + v * half}; }
    float len(float units) const { return units * half; }
};

// Scales the colour channels and keeps alpha, so a detail is as translucent as the shape it sits
// on. An amount of 0.3 leaves 70% of the brightness.
Color darker(Color c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// Loudspeaker body shared by Sound and Mute: a box, then a cone built as two triangles. The cone
// starts at -0.45 while the box ends at -0.4, and that overlap hides the seam.
void speaker(Renderer2D& r, const IconFrame& f, Color color) {
    r.rect({f.at(-0.8f, -0.3f).x, f.at(-0.8f, -0.3f).y, f.len(0.4f), f.len(0.6f)}, color);
    r.triangle(f.at(-0.45f, -0.3f), f.at(0.05f, -0.75f), f.at(0.05f, 0.75f), color);
    r.triangle(f.at(-0.45f, -0.3f), f.at(0.05f, 0.75f), f.at(-0.45f, 0.3f), color);
}

}  // namespace

void Renderer2D::icon(IconKind kind, Rect box, Color color) {
    IconFrame f{{box.x + box.w * 0.5f, box.y + box.h * 0.5f}, std::min(box.w, box.h) * 0.5f};
    if (f.half <= 0) return;
    switch (kind) {
        case IconKind::Coin:
            circle(f.centre, f.len(0.9f), darker(color, 0.3f));
            circle(f.centre, f.len(0.72f), color);
            rect({f.at(-0.12f, -0.4f).x, f.at(-0.12f, -0.4f).y, f.len(0.24f), f.len(0.8f)},
                 darker(color, 0.3f));
            break;
        case IconKind::Lock:
            arc(f.at(0, -0.2f), f.len(0.3f), f.len(0.48f), 270, 180, color);
            rect({f.at(-0.48f, -0.2f).x, f.at(-0.48f, -0.2f).y, f.len(0.18f), f.len(0.2f)}, color);
            rect({f.at(0.3f, -0.2f).x, f.at(0.3f, -0.2f).y, f.len(0.18f), f.len(0.2f)}, color);
            roundedRect({f.at(-0.7f, 0).x, f.at(-0.7f, 0).y, f.len(1.4f), f.len(0.9f)},
                        f.len(0.12f), color);
            circle(f.at(0, 0.4f), f.len(0.12f), darker(color, 0.5f));
            break;
        case IconKind::Play:
            triangle(f.at(-0.5f, -0.75f), f.at(0.75f, 0), f.at(-0.5f, 0.75f), color);
            break;
        case IconKind::Pause:
            rect({f.at(-0.6f, -0.7f).x, f.at(-0.6f, -0.7f).y, f.len(0.4f), f.len(1.4f)}, color);
            rect({f.at(0.2f, -0.7f).x, f.at(0.2f, -0.7f).y, f.len(0.4f), f.len(1.4f)}, color);
            break;
        case IconKind::Home:
            triangle(f.at(0, -0.85f), f.at(0.9f, -0.05f), f.at(-0.9f, -0.05f), color);
            rect({f.at(-0.6f, -0.1f).x, f.at(-0.6f, -0.1f).y, f.len(1.2f), f.len(0.9f)}, color);
            rect({f.at(-0.15f, 0.3f).x, f.at(-0.15f, 0.3f).y, f.len(0.3f), f.len(0.5f)},
                 darker(color, 0.5f));
            break;
        case IconKind::Restart: {
            arc(f.centre, f.len(0.45f), f.len(0.7f), 60, 270, color);
            // Arrow head at the end of the sweep (330 degrees), pointing clockwise.
            Vec2 tip = f.at(0, 0);
            float a = 330.0f * engine::kDegToRad;
            Vec2 d{std::sin(a), -std::cos(a)}, t{std::cos(a), std::sin(a)};
            Vec2 mid = tip + d * f.len(0.575f);
            triangle(mid + d * f.len(0.28f), mid - d * f.len(0.28f), mid + t * f.len(0.3f), color);
            break;
        }
        case IconKind::Next:
            triangle(f.at(-0.7f, -0.7f), f.at(0.35f, 0), f.at(-0.7f, 0.7f), color);
            rect({f.at(0.4f, -0.7f).x, f.at(0.4f, -0.7f).y, f.len(0.3f), f.len(1.4f)}, color);
            break;
        case IconKind::Back:
            triangle(f.at(-0.8f, 0), f.at(-0.1f, -0.7f), f.at(-0.1f, 0.7f), color);
            rect({f.at(-0.15f, -0.22f).x, f.at(-0.15f, -0.22f).y, f.len(0.95f), f.len(0.44f)},
                 color);
            break;
        case IconKind::Forward:
            triangle(f.at(0.8f, 0), f.at(0.1f, 0.7f), f.at(0.1f, -0.7f), color);
            rect({f.at(-0.8f, -0.22f).x, f.at(-0.8f, -0.22f).y, f.len(0.95f), f.len(0.44f)}, color);
            break;
        case IconKind::Sound:
            speaker(*this, f, color);
            arc(f.at(0.05f, 0), f.len(0.3f), f.len(0.42f), 45, 90, color);
            arc(f.at(0.05f, 0), f.len(0.6f), f.len(0.72f), 45, 90, color);
            break;
        case IconKind::Mute:
            speaker(*this, f, color);
            line(f.at(0.3f, -0.35f), f.at(0.9f, 0.35f), f.len(0.16f), color);
            line(f.at(0.3f, 0.35f), f.at(0.9f, -0.35f), f.len(0.16f), color);
            break;
        case IconKind::Star: {
            Vec2 points[10];
            for (int i = 0; i < 10; ++i) {
                float a = float(i) * 36.0f * engine::kDegToRad;
                float radius = f.len(i % 2 == 0 ? 0.9f : 0.38f);
                points[i] = f.centre + Vec2{std::sin(a), -std::cos(a)} * radius;
            }
            for (int i = 0; i < 10; ++i)
                triangle(f.centre, points[i], points[(i + 1) % 10], color);
            break;
        }
        case IconKind::Video:
            roundedRect({f.at(-0.85f, -0.5f).x, f.at(-0.85f, -0.5f).y, f.len(1.15f), f.len(1.0f)},
                        f.len(0.15f), color);
            triangle(f.at(0.35f, 0), f.at(0.85f, -0.45f), f.at(0.85f, 0.45f), color);
            break;
        case IconKind::Heart: {
            // The classic heart curve; it is star-shaped about its centre, so a fan fills it.
            constexpr int kSteps = 48;
            Vec2 centre = f.at(0, -0.05f);
            Vec2 previous{};
            for (int i = 0; i <= kSteps; ++i) {
                float t = 2.0f * engine::kPi * float(i) / float(kSteps);
                float x = 16.0f * std::pow(std::sin(t), 3.0f);
                float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) -
                          std::cos(4 * t);
                Vec2 p = f.at(x / 17.0f, -y / 17.0f);
                if (i > 0) triangle(centre, previous, p, color);
                previous = p;
            }
            break;
        }
        case IconKind::Gem: {
            // A cut stone seen from the front: a flat crown over a pointed pavilion, the
            // crown lighter so the shape reads at a glance beside a round coin.
            const Vec2 tl = f.at(-0.5f, -0.7f), tr = f.at(0.5f, -0.7f);
            const Vec2 l = f.at(-0.9f, -0.2f), r = f.at(0.9f, -0.2f), tip = f.at(0, 0.85f);
            triangle(l, r, tip, darker(color, 0.25f));
            triangle(tl, tr, r, color);
            triangle(tl, r, l, color);
            triangle(f.at(-0.25f, -0.55f), f.at(0.1f, -0.55f), f.at(-0.45f, -0.25f),
                     Color{1, 1, 1, 0.55f * color.a});
            break;
        }
    }
}

}  // namespace player
