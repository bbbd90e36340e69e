// Immediate-mode 2D drawing for menus and HUD in window pixels (origin top-left): rectangles,
// rounded panels, outlines, fill bars and dials, wrapped and aligned text, and simple icons
// built from shapes. Calls are batched and drawn in order at end(). Owns its GL program and
// the font atlas textures; needs a current GL 3.3 context (destroy this before the Window).
// Knows nothing of scenes or widgets.
#pragma once

#include <memory>
#include <string_view>

#include "engine/base/math.h"
#include "player/status.h"
#include "player/text.h"

namespace player {

using engine::Color;
using engine::Vec2;

// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

enum class IconKind {
    Coin,
    Lock,
    Play,
    Pause,
    Home,
    Restart,
    Next,
    Back,
    Forward,  // Back turned round: the pair steps through a list
    Sound,
    Mute,
    Star,
    Video,
    Heart,
    Gem
};

class Renderer2D {
  public:
    Renderer2D();
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // Compiles the shader and loads the default fonts. If only the fonts are missing it still
    // succeeds for shapes, reports the reason, and text draws nothing.
    Status init();

    void begin(int viewportWidth, int viewportHeight);
    void end();

    // Later drawing shows only inside the intersection of the pushed rectangles (scroll
    // views, masked panels). Pops beyond the pushes are ignored; end() clears the stack.
    void pushClip(Rect r);
    void popClip();

    void rect(Rect r, Color color);
    void rect(float x, float y, float w, float h, Color color) { rect({x, y, w, h}, color); }
    void roundedRect(Rect r, float radius, Color color);
    // Border of `thickness` pixels drawn inside the rectangle.
    void outline(Rect r, float thickness, Color color, float radius = 0);
    // The part of `r` given by fillAmount 0..1, as progress bars and cooldown dials show it.
    void filledImage(Rect r, Color color, float fillAmount, FillMethod method);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void circle(Vec2 centre, float radius, Color color);
    // Band between two radii from startDegrees sweeping clockwise (0 = up).
    void arc(Vec2 centre, float innerRadius, float outerRadius, float startDegrees,
             float sweepDegrees, Color color);
    void line(Vec2 a, Vec2 b, float thickness, Color color);

    void text(std::string_view utf8, Rect box, float pixelSize, Color color,
              HAlign halign = HAlign::Left, VAlign valign = VAlign::Top, bool bold = false);
    Vec2 measure(std::string_view utf8, float pixelSize, bool bold = false, float maxWidth = 0);

    void icon(IconKind kind, Rect box, Color color);

    FontLibrary& fonts();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace player
