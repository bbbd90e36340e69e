/*
 * Asks for a visible window with the display variables removed and expects a single-line reason
 * that starts with "no display".
 */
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
