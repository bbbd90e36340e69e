#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "player/window.h"

TEST(Window, VisibleWindowWithoutAnyDisplayFailsWithOneLineReason) {
    // Only this process's environment changes; the screenshot test runs the demo separately.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    player::Window window;
    player::WindowOptions options;
    options.visible = true;
    player::Status status = window.open(options);
    // Restored before any check, because the skip below returns early and would otherwise leave
    // later tests without a display. A variable that was not set before stays unset.
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    if (status.ok()) {
        window.close();
        GTEST_SKIP() << "this machine has a video output even without DISPLAY";
    }
    EXPECT_FALSE(window.isOpen());
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(status.message().rfind("no display", 0), 0u) << status.message();
    EXPECT_EQ(status.message().find('\n'), std::string::npos) << status.message();
}

// The runner's portrait window on displays of every shape: the largest 9:16 that fits.
TEST(WindowSize, TheLargestOfAnAspectThatFitsTheRoom) {
    struct Case {
        int w, h;
        player::WindowSize fit;
    };
    for (const Case& c : {Case{1280, 1024 - 60, {542, 964}},  // a 1024-tall screen less its bars
                          Case{1920, 1050, {590, 1050}}, Case{2560, 1400, {787, 1400}},
                          Case{500, 1400, {500, 888}},  // narrower than tall: width bounds it
                          Case{720, 1280, {720, 1280}}, Case{0, 0, {1, 1}}}) {
        const player::WindowSize fit = player::largestFitting(c.w, c.h, 9, 16);
        EXPECT_EQ(fit, c.fit) << c.w << " x " << c.h;
        EXPECT_LE(fit.width, std::max(c.w, 1));
        EXPECT_LE(fit.height, std::max(c.h, 1));
    }
}

TEST(WindowSize, APageCanvasDrawsAtTheShownSizeWithItsPixelsCapped) {
    struct Case {
        const char* what;
        double cssW, cssH, ratio;
        int aspectW, aspectH;
        player::WindowSize drawn;
    };
    const Case cases[] = {
        {"a small phone at one pixel per CSS pixel", 640, 360, 1, 16, 9, {640, 360}},
        {"a 20:9 phone sideways: bars left and right", 800, 360, 1, 16, 9, {640, 360}},
        {"the ratio counts up to its cap", 600, 300, 1.5, 16, 9, {800, 450}},
        {"a dense 20:9 phone is capped at the pixels", 915, 412, 3, 16, 9, {1280, 720}},
        {"portrait, upright", 412, 915, 2, 9, 16, {720, 1280}},
        {"portrait shown in a landscape page", 915, 412, 1, 9, 16, {231, 412}},
        {"no ratio known reads as one", 640, 360, 0, 16, 9, {640, 360}},
        {"an empty page still draws a pixel", 0, 0, 1, 16, 9, {1, 1}},
    };
    for (const Case& c : cases) {
        const player::WindowSize drawn =
            player::pageDrawingSize(c.cssW, c.cssH, c.ratio, c.aspectW, c.aspectH);
        EXPECT_EQ(drawn, c.drawn) << c.what << ": " << drawn.width << " x " << drawn.height;
        EXPECT_LE(long(drawn.width) * drawn.height, player::kPageMaxPixels) << c.what;
    }
}
