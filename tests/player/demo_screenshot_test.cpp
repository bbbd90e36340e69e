// Renders one frame of the demo under a virtual X display and checks the saved picture.
#include <stb_image.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "demo_layout.h"
#include "support/virtual_display.h"

namespace {

using player::Rect;
namespace demo = player::demo;

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[std::size_t(y * width + x) * 4]; }
};

bool near(const unsigned char* p, engine::Color c, int tolerance) {
    return std::abs(p[0] - int(c.r * 255)) <= tolerance &&
           std::abs(p[1] - int(c.g * 255)) <= tolerance &&
           std::abs(p[2] - int(c.b * 255)) <= tolerance;
}

// Share of pixels in the rectangle that are close to the colour.
float shareOfColour(const Image& image, Rect r, engine::Color c, int tolerance = 12) {
    int hits = 0, total = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y) {
        for (int x = int(r.x); x < int(r.x + r.w); ++x) {
            hits += near(image.at(x, y), c, tolerance);
            ++total;
        }
    }
    return total ? float(hits) / float(total) : 0.0f;
}

class DemoScreenshot : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Per-process names: ctest may run these cases side by side.
        std::string stem = ::testing::TempDir() + "player_demo_frame_" + std::to_string(getpid());
        path_ = stem + ".png";
        std::remove(path_.c_str());
        std::string run = std::string(PLAYER_DEMO_PATH) + " --screenshot " + path_;
        if (!menagerie::testing::commandOnPath("xvfb-run") && std::getenv("DISPLAY") == nullptr) {
            skipReason_ = "neither xvfb-run nor a DISPLAY is available";
            return;
        }
        const menagerie::testing::DisplayRun display = menagerie::testing::runOnVirtualDisplay(run);
        const int code = display.exitCode;
        const std::string& output = display.output;
        if (code == 2) {  // the demo could not get a window or GL context
            skipReason_ = "no GL context: " + output;
            return;
        }
        if (code != 0) {
            failure_ = "player_demo exited with " + std::to_string(code) + ": " + output;
            return;
        }
        int channels = 0;
        unsigned char* pixels =
            stbi_load(path_.c_str(), &image_.width, &image_.height, &channels, 4);
        if (pixels == nullptr) {
            failure_ = "screenshot could not be read back from " + path_;
            return;
        }
        image_.rgba.assign(pixels, pixels + std::size_t(image_.width * image_.height * 4));
        stbi_image_free(pixels);
        std::remove(path_.c_str());
    }

    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        ASSERT_TRUE(failure_.empty()) << failure_;
        ASSERT_EQ(image_.width, demo::kWidth);
        ASSERT_EQ(image_.height, demo::kHeight);
    }

    static inline std::string path_, skipReason_, failure_;
    static inline Image image_;
};

TEST_F(DemoScreenshot, FrameIsNotBlank) {
    // Sky, terrain, props and UI give many distinct colours; a blank or cleared frame has one.
    std::vector<bool> seen(1 << 15, false);
    int distinct = 0;
    for (int y = 0; y < image_.height; y += 3) {
        for (int x = 0; x < image_.width; x += 3) {
            const unsigned char* p = image_.at(x, y);
            int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
            if (!seen[std::size_t(key)]) ++distinct;
            seen[std::size_t(key)] = true;
        }
    }
    EXPECT_GT(distinct, 100);
}

TEST_F(DemoScreenshot, SkyIsBrighterAtTheHorizonThanAtTheTop) {
    const unsigned char* top = image_.at(640, 2);
    EXPECT_GT(top[2], top[0]);  // blue sky
    EXPECT_GT(image_.at(700, 120)[0], top[0]);
}

TEST_F(DemoScreenshot, PanelColourFillsItsRegion) {
    // The inner part of the panel, away from the text, bar and button.
    Rect inner{demo::kPanel.x + 30, demo::kPanel.y + demo::kPanel.h - 28, demo::kPanel.w - 60, 14};
    EXPECT_GT(shareOfColour(image_, inner, demo::kPanelColor), 0.95f);
    // And not outside it: the area left of the panel is scene, not panel.
    EXPECT_LT(shareOfColour(image_, {400, 200, 300, 200}, demo::kPanelColor), 0.05f);
}

TEST_F(DemoScreenshot, TitleTextIsDrawnInItsColourAndLeavesGaps) {
    float ink = shareOfColour(image_, demo::kTitle, demo::kTitleColor, 30);
    EXPECT_GT(ink, 0.04f);  // letters are there
    EXPECT_LT(ink, 0.6f);   // but it is text, not a filled block
    // Both halves of the centred title carry ink.
    Rect leftHalf{demo::kTitle.x, demo::kTitle.y, demo::kTitle.w / 2, demo::kTitle.h};
    Rect rightHalf{demo::kTitle.x + demo::kTitle.w / 2, demo::kTitle.y, demo::kTitle.w / 2,
                   demo::kTitle.h};
    EXPECT_GT(shareOfColour(image_, leftHalf, demo::kTitleColor, 30), 0.02f);
    EXPECT_GT(shareOfColour(image_, rightHalf, demo::kTitleColor, 30), 0.02f);
}

TEST_F(DemoScreenshot, FillBarIsFilledToItsAmount) {
    Rect bar = demo::kFillBar;
    float filledEnd = bar.x + bar.w * demo::kFillAmount;
    Rect filled{bar.x + 4, bar.y + 6, filledEnd - bar.x - 8, bar.h - 12};
    Rect empty{filledEnd + 4, bar.y + 6, bar.x + bar.w - filledEnd - 8, bar.h - 12};
    EXPECT_GT(shareOfColour(image_, filled, demo::kFillColor), 0.95f);
    EXPECT_LT(shareOfColour(image_, empty, demo::kFillColor), 0.02f);
}

TEST_F(DemoScreenshot, ButtonCarriesWhiteLabelOnItsColour) {
    Rect b = demo::kButton;
    EXPECT_GT(shareOfColour(image_, {b.x + 20, b.y + 4, b.w - 40, 6}, demo::kButtonColor), 0.9f);
    float white = shareOfColour(image_, {b.x + 50, b.y, b.w - 50, b.h}, engine::Color::white(), 40);
    EXPECT_GT(white, 0.03f);
}

}  // namespace
