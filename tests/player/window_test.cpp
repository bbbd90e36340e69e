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
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    if (status.ok()) {
        window.close();
        GTEST_SKIP() << "this machine has a video output even without DISPLAY";
    }
    EXPECT_FALSE(window.isOpen());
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

// A window turned to portrait grows downwards from where it stood; it is moved back on screen
// just far enough, or to the area's start when it is as long as the area.
TEST(WindowSize, AResizedWindowIsKeptInsideTheUsableArea) {
    struct Case {
        int start, length, areaStart, areaLength, placed;
    };
    for (const Case& c : {Case{140, 1000, 0, 1000, 0},        // as tall as the screen: to the top
                          Case{140, 964, 0, 1024, 60},        // hangs off the bottom: up by 80
                          Case{100, 500, 0, 1000, 100},       // fits: stays
                          Case{-50, 500, 0, 1000, 0},         // off the top or left: moved in
                          Case{10, 500, 30, 1000, 30},        // below a top bar
                          Case{1500, 600, 1920, 1080, 1920},  // a second display to the right
                          Case{200, 1200, 0, 1000, 0}}) {     // longer than the area
        EXPECT_EQ(player::placedWithin(c.start, c.length, c.areaStart, c.areaLength), c.placed)
            << c.start << " + " << c.length << " in " << c.areaStart << " + " << c.areaLength;
    }
}
