/*
 * Writes small images with writePng, reads them back through stb_image and compares rows, then
 * checks that bad requests are refused. The define makes the header emit the decoder's function
 * bodies, so it has to precede the include and appear in just one source file of the program.
 */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "player/screenshot.h"

using namespace player;

namespace {

std::string tempPath(const char* name) {
    return ::testing::TempDir() + name;
}

}  // namespace

TEST(WritePng, FlippingPutsTheLastBufferRowAtTheTop) {
    const int w = 2, h = 3;
    std::vector<std::uint8_t> rgba;
    // Red is 0, 100 and 200 down the rows, so one byte tells which buffer row a pixel came from.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(y * 100), 7, 9, 255});
    }
    for (bool flip : {false, true}) {
        std::string path = tempPath(flip ? "flipped.png" : "straight.png");
        ASSERT_TRUE(writePng(path, w, h, rgba, flip).ok());
        int rw = 0, rh = 0, channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &rw, &rh, &channels, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        for (int y = 0; y < h; ++y) {
            // Decoded row 0 is the top of the picture. With flip it must hold buffer row 2, so red
            // reads 200 there.
            int sourceRow = flip ? h - 1 - y : y;
            EXPECT_EQ(pixels[(y * w + 1) * 4], sourceRow * 100) << "row " << y;
        }
        stbi_image_free(pixels);
        std::remove(path.c_str());
    }
}

TEST(WritePng, BadRequestsFailWithAReason) {
    std::vector<std::uint8_t> one(4, 255);
    // One pixel with its four bytes is a valid image, so only the path can make this fail.
    Status unwritable = writePng("/nonexistent-dir/shot.png", 1, 1, one, false);
    EXPECT_FALSE(unwritable.ok());
    EXPECT_NE(unwritable.message().find("/nonexistent-dir/shot.png"), std::string::npos);
    EXPECT_FALSE(writePng(tempPath("empty.png"), 0, 5, one, false).ok());
    // A 4 by 4 image needs 64 bytes and the buffer holds 4.
    EXPECT_FALSE(writePng(tempPath("short.png"), 4, 4, one, false).ok());
}
