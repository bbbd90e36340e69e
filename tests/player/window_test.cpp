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
