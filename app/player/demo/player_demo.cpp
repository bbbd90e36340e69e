// Shows the presentation toolkit on one screen: terrain, patterned primitives, a menu panel.
// With --screenshot FILE it renders a single hidden frame, saves it and exits, which is how
// tests look at the picture without anyone watching.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "demo_layout.h"
#include "player/audio.h"
#include "player/renderer2d.h"
#include "player/renderer3d.h"
#include "player/window.h"

using namespace player;
using engine::Color;
using engine::Quat;
using engine::Vec3;

namespace {

// A separate code lets a caller tell a machine where no window opens from a real failure; wrong
// arguments return kExitFailed.
constexpr int kExitNoDisplay = 2;
constexpr int kExitFailed = 1;

// Samples one more height than there are cells in each direction, 41 x 41 for 40 x 40 cells, row
// by row with x changing fastest. The renderer must already be initialised, because the mesh is
// uploaded here.
MeshHandle makeTerrain(Renderer3D& renderer) {
    constexpr int kCells = 40;
    std::vector<float> heights;
    for (int r = 0; r <= kCells; ++r) {
        for (int c = 0; c <= kCells; ++c) {
            // Maps the grid onto 0 to 6 on both axes, so column 20 of 40 samples x = 3. The float
            // conversion comes before the division, which would otherwise be whole-number division
            // and give 0 up to the last column.
            float x = float(c) / kCells * 6.0f, z = float(r) / kCells * 6.0f;
            // The two waves together stay within 0.85 of zero, which bounds how high a hill can
            // reach.
            heights.push_back(0.6f * std::sin(x * 1.3f) * std::cos(z * 1.1f) +
                              0.25f * std::sin(x * 3.1f + z * 2.3f));
        }
    }
    MeshData grid = makeHeightGrid(kCells, kCells, 1.0f, heights);
    return renderer.uploadMesh(grid.positions, grid.indices);
}

// Everything that moves is worked out from time alone, with no state kept between calls, so equal
// arguments describe the same scene.
void drawScene(Renderer3D& r3, MeshHandle terrain, int width, int height, float time) {
    r3.beginFrame(width, height, {0.35f, 0.60f, 0.95f, 1}, {0.85f, 0.92f, 1.0f, 1});
    // The eye sways 2 units to either side of the centre, once in about 31 seconds, and starts in
    // the middle at time 0.
    Vec3 eye{std::sin(time * 0.2f) * 2.0f, 7.0f, -14.0f};
    // The aspect ratio comes from the size passed in on each call, so resizing the window does not
    // stretch the scene.
    r3.setCamera(Mat4::lookAt(eye, {0, 1, 0}),
                 Mat4::perspective(55.0f, float(width) / float(height), 0.1f, 200.0f));
    r3.setLight(Vec3{-0.5f, -1.0f, 0.4f}, Color::white(), 0.35f);
    // The fog has the same colour as the second background colour, so distant ground fades into
    // it. The terrain's far edge, at z = 6 + 20 = 26, is 40 units ahead of the eye and lies deep
    // in the 18 to 45 range.
    r3.setFog({0.85f, 0.92f, 1.0f, 1}, 18.0f, 45.0f);
    r3.draw(terrain, Mat4::translation({0, -1.0f, 6}), {0.35f, 0.62f, 0.28f, 1});

    struct Prop {
        Primitive shape;
        Vec3 position;
        Vec3 scale;
        Color color;
        Pattern pattern;
    };
    const Prop props[] = {
        {Primitive::Box,
         {6, 1, 1},
         {1.5f, 1.5f, 1.5f},
         {0.9f, 0.9f, 0.85f, 1},
         {PatternKind::Checker, {0.2f, 0.2f, 0.25f, 1}, 2.0f}},
        {Primitive::Sphere,
         {-3, 1.2f, 1},
         {1.6f, 1.6f, 1.6f},
         {0.95f, 0.6f, 0.15f, 1},
         {PatternKind::Stripes, {0.1f, 0.08f, 0.05f, 1}, 5.0f}},
        {Primitive::Capsule,
         {0, 1.5f, 0},
         {0.9f, 0.9f, 0.9f},
         {0.92f, 0.88f, 0.8f, 1},
         {PatternKind::Spots, {0.35f, 0.22f, 0.12f, 1}, 4.0f}},
        {Primitive::Cylinder, {3, 1, 1}, {1, 0.7f, 1}, {0.6f, 0.4f, 0.8f, 1}, {}},
        {Primitive::Cone, {-1.5f, 0.8f, -3}, {1.2f, 1.6f, 1.2f}, {0.9f, 0.3f, 0.3f, 1}, {}},
        {Primitive::Plane, {0, -0.2f, -6}, {0.5f, 1, 0.3f}, {0.5f, 0.45f, 0.4f, 1}, {}},
    };
    for (const Prop& p : props) {
        // All props share one turn: 30 degrees at time 0, then 20 degrees a second, a full circle
        // in 18 seconds.
        Quat spin = Quat::angleAxis(30.0f + time * 20.0f, Vec3::up());
        r3.draw(r3.builtin(p.shape), Mat4::trs(p.position, spin, p.scale), p.color, p.pattern);
    }
}

// Later shapes cover earlier ones, so backgrounds come before their contents and outlines come
// last. Call it after drawScene, or the scene would be drawn over the menu.
void drawMenu(Renderer2D& r2, int width, int height, bool buttonHover) {
    using namespace demo;
    r2.begin(width, height);
    r2.roundedRect(kPanel, 18, kPanelColor);
    r2.outline(kPanel, 3, {1, 1, 1, 0.5f}, 18);
    r2.text("Menagerie", kTitle, 44, kTitleColor, HAlign::Center, VAlign::Middle, true);
    // The accented letters and the curly apostrophe take several bytes each in UTF-8, so this file
    // must stay in that encoding for the text to show correctly.
    r2.text("Feed the goats, pet the tigers and keep the café tidy. Zoë’s stall opens at dawn.",
            kBody, 20, {0.9f, 0.92f, 1, 1}, HAlign::Left, VAlign::Top);
    r2.rect(kFillBar, {0.05f, 0.07f, 0.15f, 1});
    // At 0.65 the bar covers 234 of its 360 pixels and ends at x = 1094.
    r2.filledImage(kFillBar, kFillColor, kFillAmount, FillMethod::Horizontal);
    r2.outline(kFillBar, 2, {1, 1, 1, 0.8f});
    // An ability tile cooling down: a dark sweep over the icon shrinks as it recovers.
    Rect tile{860, 340, 48, 48};
    r2.roundedRect(tile, 8, {0.25f, 0.45f, 0.75f, 1});
    r2.icon(IconKind::Star, {tile.x + 6, tile.y + 6, 36, 36}, {1.0f, 0.85f, 0.3f, 1});
    r2.pushClip(tile);
    // A fill of 0.4 sweeps 144 degrees clockwise from the top. The clip around it confines the
    // sweep to the tile's square, and each push needs its pop, or later drawing would be cut to
    // that square too.
    r2.filledImage(tile, {0, 0, 0, 0.55f}, 0.4f, FillMethod::Radial360);
    r2.popClip();
    r2.text("Vertical fill and clipped text:", {920, 340, 200, 48}, 14, {0.8f, 0.85f, 1, 1},
            HAlign::Left, VAlign::Middle);
    Rect tank{1130, 340, 24, 48};
    r2.rect(tank, {0.05f, 0.07f, 0.15f, 1});
    // Fills from the bottom: 0.7 of 48 pixels is 33.6, so the top of the liquid is at y = 354.4.
    r2.filledImage(tank, {0.3f, 0.6f, 1.0f, 1}, 0.7f, FillMethod::Vertical);
    // The text box is 200 pixels wide but the clip only 50, so a long word is cut at x = 1215 and
    // not wrapped.
    r2.pushClip({1165, 340, 50, 48});
    r2.text("clipped", {1165, 340, 200, 48}, 18, Color::white(), HAlign::Left, VAlign::Middle);
    r2.popClip();
    Color button = buttonHover ? Color{1.0f, 0.65f, 0.3f, 1} : kButtonColor;
    r2.roundedRect(kButton, 16, button);
    r2.icon(IconKind::Play, {kButton.x + 14, kButton.y + 15, 40, 40}, Color::white());
    // The label is centred in the right-hand 230 pixels of the button, which leaves room for the
    // icon.
    r2.text("Play", {kButton.x + 50, kButton.y, kButton.w - 50, kButton.h}, 34, Color::white(),
            HAlign::Center, VAlign::Middle, true);

    const IconKind icons[] = {IconKind::Coin,  IconKind::Lock,    IconKind::Play, IconKind::Pause,
                              IconKind::Home,  IconKind::Restart, IconKind::Next, IconKind::Back,
                              IconKind::Sound, IconKind::Mute,    IconKind::Star, IconKind::Video,
                              IconKind::Heart};
    float x = 24;
    for (IconKind icon : icons) {
        r2.roundedRect({x, 24, 52, 52}, 10, {0, 0, 0, 0.35f});
        r2.icon(icon, {x + 6, 30, 40, 40}, {1.0f, 0.85f, 0.3f, 1});
        // Each step is a 52 pixel tile and an 8 pixel gap. The thirteenth tile starts at 744 and
        // ends at 796, clear of the panel at 840; a fourteenth would run into it.
        x += 60;
    }
    r2.text("Coins: 1 250", {24, 640, 400, 50}, 30, Color::white(), HAlign::Left, VAlign::Middle,
            true);
    // The batched shapes reach the frame here, so nothing of the menu shows without this call.
    r2.end();
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshotPath;
    for (int i = 1; i < argc; ++i) {
        // When --screenshot is the last word, the second test fails and the usage line is printed.
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshotPath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: player_demo [--screenshot FILE]\n");
            return kExitFailed;
        }
    }
    bool offscreen = !screenshotPath.empty();

    Window window;
    WindowOptions options;
    options.title = "Menagerie player demo";
    options.width = demo::kWidth;
    options.height = demo::kHeight;
    // A screenshot run hides the window and fixes its size, so the picture keeps the layout's
    // dimensions.
    options.visible = !offscreen;
    options.resizable = !offscreen;
    if (Status s = window.open(options); !s) {
        std::fprintf(stderr, "player_demo: %s\n", s.message().c_str());
        return kExitNoDisplay;
    }
    {
        // The renderers live in an inner block so that they are destroyed while the window's GL
        // context still exists. The early returns inside the block keep that order too.
        Renderer3D r3;
        Renderer2D r2;
        if (Status s = r3.init(); !s) {
            std::fprintf(stderr, "player_demo: %s\n", s.message().c_str());
            return kExitFailed;
        }
        // Not fatal, unlike the failure above: with only the fonts missing, shapes still draw and
        // text is left out.
        if (Status s = r2.init(); !s)
            std::fprintf(stderr, "player_demo: %s\n", s.message().c_str());
        MeshHandle terrain = makeTerrain(r3);

        if (offscreen) {
            // Time 0 and no hover keep the saved picture independent of the clock and the mouse.
            drawScene(r3, terrain, window.width(), window.height(), 0.0f);
            drawMenu(r2, window.width(), window.height(), false);
            Status s = window.screenshot(screenshotPath);
            if (!s) {
                std::fprintf(stderr, "player_demo: %s\n", s.message().c_str());
                return kExitFailed;
            }
            return 0;
        }

        AudioOut audio;
        (void)audio.open();  // silent when there is no device; it says why itself
        // Voice 0 is kept for the looping music, so the effects on voices 1 to 3 do not cut it
        // off. The growl and the moo share voice 3, and each replaces the other.
        audio.play(0, "ambient_music", 0.5f, 1.0f, true);
        // Fixed step so what is on screen does not depend on the machine's speed.
        constexpr float kStep = 1.0f / 60.0f;
        float time = 0;
        bool running = true;
        while (running) {
            InputFrame input = window.pollEvents();
            // Only clears the flag, so the current frame is still drawn and shown before the loop
            // ends.
            if (input.quitRequested || input.keyPressed("escape")) running = false;
            const Rect& b = demo::kButton;
            // The right and bottom edges are excluded: with the button at 900 and 280 wide, x =
            // 1179 is inside and 1180 is not.
            bool hover = input.mouse.x >= b.x && input.mouse.x < b.x + b.w &&
                         input.mouse.y >= b.y && input.mouse.y < b.y + b.h;
            if (hover && input.mouse.pressed(MouseButton::Left)) audio.play(1, "button_click");
            if (input.keyPressed("c")) audio.play(2, "coin");
            if (input.keyPressed("g")) audio.play(3, "tiger_growl");
            if (input.keyPressed("m")) audio.play(3, "cow_moo");
            drawScene(r3, terrain, window.width(), window.height(), time);
            drawMenu(r2, window.width(), window.height(), hover);
            window.swap();
            time += kStep;
        }
    }
    return 0;
}
