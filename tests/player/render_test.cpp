// Draws into a small hidden window and reads the pixels back. Skipped where no GL context can
// be had.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "player/renderer2d.h"
#include "player/renderer3d.h"
#include "player/screenshot.h"
#include "player/window.h"

using namespace player;

namespace {

constexpr int kW = 160, kH = 120;

struct Pixels {
    std::vector<std::uint8_t> rgba;
    // Rows are packed without padding, four bytes a pixel, with row 0 at the top: (2, 1) starts at
    // byte (160 + 2) * 4 = 648. There is no bounds check, so callers must stay inside the frame.
    const std::uint8_t* at(int x, int y) const { return &rgba[std::size_t(y * kW + x) * 4]; }
};

// Compares red, green and blue separately and ignores alpha. The tolerance is in byte steps: a
// colour part of 0.2 is 51, so 41 to 61 match by default.
bool near(const std::uint8_t* p, Color c, int tolerance = 10) {
    return std::abs(p[0] - int(std::lround(c.r * 255))) <= tolerance &&
           std::abs(p[1] - int(std::lround(c.g * 255))) <= tolerance &&
           std::abs(p[2] - int(std::lround(c.b * 255))) <= tolerance;
}

// Covers the half-open range from x to x + w and y to y + h, so neighbouring rectangles share no
// pixel. The rectangle must lie inside the frame because at() does not check.
int countNear(const Pixels& px, Rect r, Color c, int tolerance = 10) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y) {
        for (int x = int(r.x); x < int(r.x + r.w); ++x)
            n += near(px.at(x, y), c, tolerance);
    }
    return n;
}

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowOptions options;
        options.width = kW;
        options.height = kH;
        options.visible = false;
        options.resizable = false;
        Status s = window.open(options);
        // The skip returns from SetUp at once, so the renderers are not initialised without a
        // context, and the test body does not run.
        if (!s) GTEST_SKIP() << "no GL context: " << s.message();
        ASSERT_TRUE(r3.init().ok());
        ASSERT_TRUE(r2.init().ok());
    }

    Pixels read() { return {readFramebuffer(kW, kH)}; }

    // A box seen face-on that fills the middle of the view.
    Pixels drawBox(Pattern pattern, Color color = {0.9f, 0.9f, 0.9f, 1}) {
        // The near face is 0.8 from the origin and so 2.2 from the camera, where a 45 degree view
        // reaches about 0.91 up and down. The face therefore fills some 53 pixels each way from
        // the centre (80, 60), leaving sky in the corners.
        r3.beginFrame(kW, kH, kBlack, kBlack);
        r3.setCamera(Mat4::lookAt({0, 0, 3}, {0, 0, 0}),
                     Mat4::perspective(45, float(kW) / kH, 0.1f, 10));
        r3.setLight({0, 0, -1}, Color::white(), 0.3f);  // straight onto the facing side
        r3.draw(r3.builtin(Primitive::Box), Mat4::scaling({1.6f, 1.6f, 1.6f}), color, pattern);
        return read();
    }

    Window window;  // declared first so the renderers go before the context
    Renderer3D r3;
    Renderer2D r2;
};

}  // namespace

TEST_F(RenderTest, SkyRunsFromTopColourToBottomColour) {
    Color top{0.1f, 0.2f, 0.8f, 1}, bottom{0.9f, 0.8f, 0.6f, 1};
    r3.beginFrame(kW, kH, top, bottom);
    Pixels px = read();
    EXPECT_TRUE(near(px.at(80, 0), top, 6));
    EXPECT_TRUE(near(px.at(80, kH - 1), bottom, 6));
    // Red rises from 0.1 at the top to 0.9 at the bottom, so the middle row must be redder than
    // row 5. Two flat bands could pass the end checks alone, but a reversed blend could not.
    EXPECT_GT(px.at(80, 60)[0], px.at(80, 5)[0]);
}

TEST_F(RenderTest, BoxFacingTheLightIsLitAndPatternsChangeItsLook) {
    Color base{0.9f, 0.9f, 0.9f, 1};
    Pixels plain = drawBox({});
    // Facing the light fully: base colour, with the sky still around it.
    EXPECT_TRUE(near(plain.at(80, 60), base, 6));
    EXPECT_TRUE(near(plain.at(2, 2), kBlack, 2));

    // These 1600 pixels lie well inside the box's near face, so neither sky nor edges of the box
    // enter the counts.
    Rect face{60, 40, 40, 40};
    const Color dark{0.1f, 0.1f, 0.1f, 1};
    std::vector<Pixels> looks;
    for (PatternKind kind : {PatternKind::Stripes, PatternKind::Spots, PatternKind::Checker}) {
        looks.push_back(drawBox({kind, dark, 4}));
        int darkCount = countNear(looks.back(), face, dark, 8);
        int baseCount = countNear(looks.back(), face, base, 8);
        EXPECT_GT(darkCount, 100) << int(kind);
        EXPECT_GT(baseCount, 100) << int(kind);
        // At most 99 of the 1600 pixels may be something else, which leaves room for blended
        // borders between the two colours but not for shading across the face.
        EXPECT_GT(darkCount + baseCount, 1500) << "flat two-colour surface " << int(kind);
    }
    // Compares each pair once. Base and dark differ in red, so that one channel shows whether two
    // patterns put different colours on a pixel.
    for (std::size_t a = 0; a < looks.size(); ++a) {
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            int differing = 0;
            for (int y = 40; y < 80; ++y) {
                for (int x = 60; x < 100; ++x) {
                    differing += looks[a].at(x, y)[0] != looks[b].at(x, y)[0];
                }
            }
            EXPECT_GT(differing, 200) << a << " vs " << b;
        }
    }
}

TEST_F(RenderTest, SideAwayFromTheLightIsDarkerButStillAmbient) {
    r3.beginFrame(kW, kH, kBlack, kBlack);
    r3.setCamera(Mat4::lookAt({0, 0, 3}, {0, 0, 0}),
                 Mat4::perspective(45, float(kW) / kH, 0.1f, 10));
    r3.setLight({0, 0, 1}, Color::white(), 0.3f);  // shining away from the camera
    r3.draw(r3.builtin(Primitive::Box), Mat4::scaling({1.6f, 1.6f, 1.6f}), {1, 1, 1, 1});
    Pixels px = read();
    // The visible face gets no direct light, so white keeps only the 0.3 ambient share, 76.5 of
    // 255.
    EXPECT_NEAR(px.at(80, 60)[0], 0.3f * 255, 4);
}

TEST_F(RenderTest, UnusableMeshesGetNoHandleAndDrawNothing) {
    // The three points lie on one line, so the mesh has no triangle with any area to draw.
    MeshHandle none = r3.uploadMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
    EXPECT_FALSE(none.valid());
    r3.beginFrame(kW, kH, kBlack, kBlack);
    r3.draw(none, Mat4::identity(), kRed);
    // A handle that uploadMesh did not give out here must be ignored just like the invalid one.
    r3.draw(MeshHandle{12345}, Mat4::identity(), kRed);
    EXPECT_EQ(countNear(read(), {0, 0, kW, kH}, kRed, 60), 0);
}

// The renderers skip GL calls that would set what is already set, so what one pass or one
// released mesh leaves behind must not leak into the next draw: a mesh uploaded after another
// was released draws, and the 2D pass between frames (depth testing, culling and blending set
// its own way) leaves the next frame's 3D draws as they were.
TEST_F(RenderTest, AMeshUploadedWhereAReleasedOneWasDrawsAfterA2DPass) {
    auto frame = [&](MeshHandle mesh) {
        r3.beginFrame(kW, kH, kBlack, kBlack);
        r3.setCamera(Mat4::lookAt({0, 0, 3}, {0, 0, 0}),
                     Mat4::perspective(45, float(kW) / kH, 0.1f, 10));
        r3.setLight({0, 0, -1}, Color::white(), 1.0f);
        r3.draw(mesh, Mat4::identity(), kRed);
        Pixels px = read();
        r2.begin(kW, kH);
        r2.rect({0, 0, 10, 10}, Color::white());
        r2.end();
        return px;
    };
    // A square in front of the camera, wound to face it.
    const std::vector<Vec3> square{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const std::vector<std::uint32_t> faces{0, 1, 2, 0, 2, 3};
    MeshHandle first = r3.uploadMesh(square, faces);
    ASSERT_TRUE(first.valid());
    EXPECT_TRUE(near(frame(first).at(80, 60), kRed));
    r3.releaseMesh(first);
    MeshHandle second = r3.uploadMesh(square, faces);
    ASSERT_TRUE(second.valid());
    EXPECT_TRUE(near(frame(second).at(80, 60), kRed));
    EXPECT_TRUE(near(frame(second).at(80, 60), kRed));
}

TEST_F(RenderTest, FillAmountsCoverTheirShareOfTheRectangle) {
    const Rect box{20, 10, 80, 80};
    for (FillMethod method :
         {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        for (float amount : {0.25f, 0.5f, 0.9f}) {
            // Starts from black each round, so red from the previous amount cannot count towards
            // this one.
            r3.beginFrame(kW, kH, kBlack, kBlack);
            r2.begin(kW, kH);
            r2.filledImage(box, kRed, amount, method);
            r2.end();
            Pixels px = read();
            // The box has 6400 pixels, so an amount of 0.25 means 1600, and the 0.03 tolerance
            // allows about 192 either way.
            float share = float(countNear(px, box, kRed, 60)) / (box.w * box.h);
            EXPECT_NEAR(share, amount, 0.03f) << int(method) << " " << amount;
            EXPECT_EQ(countNear(px, {box.x + box.w, 0, kW - box.x - box.w, kH}, kRed, 60), 0);
            if (amount == 0.25f) {
                // Where each fill starts: left edge, bottom edge, top-right quarter.
                Rect start = method == FillMethod::Horizontal ? Rect{20, 10, 20, 80}
                             : method == FillMethod::Vertical ? Rect{20, 70, 80, 20}
                                                              : Rect{60, 10, 40, 40};
                // Each of the three start areas has 1600 pixels, and more than 1520 must be red.
                // The share alone would not notice a fill that grows from the wrong side.
                EXPECT_GT(countNear(px, start, kRed, 60), int(start.w * start.h * 0.95f))
                    << int(method);
            }
        }
    }
}

TEST_F(RenderTest, ClipKeepsDrawingInsideTheIntersection) {
    r3.beginFrame(kW, kH, kBlack, kBlack);
    r2.begin(kW, kH);
    r2.pushClip({10, 10, 100, 100});
    r2.pushClip({50, 0, 100, 40});  // intersection: x 50..110, y 10..40
    r2.rect({0, 0, kW, kH}, kRed);
    r2.popClip();
    r2.popClip();
    r2.popClip();                     // one too many is ignored
    r2.rect({0, 100, 10, 10}, kRed);  // unclipped again
    r2.end();
    Pixels px = read();
    EXPECT_EQ(countNear(px, {50, 10, 60, 30}, kRed, 60), 60 * 30);
    // The 1800 clipped pixels plus the 10 by 10 square account for all the red, so nothing leaked
    // past the clip, and the extra pop left later drawing unclipped.
    EXPECT_EQ(countNear(px, {0, 0, kW, kH}, kRed, 60), 60 * 30 + 100);
}

TEST_F(RenderTest, TextInkStaysWhereTheLayoutPutsIt) {
    const Rect box{10, 20, 140, 80};
    const char* label = "Tiger café";
    r3.beginFrame(kW, kH, kBlack, kBlack);
    r2.begin(kW, kH);
    r2.text(label, box, 22, Color::white(), HAlign::Center, VAlign::Middle, true);
    r2.end();
    Pixels px = read();

    // Repeats the layout with the same size, weight, box and alignment as the text() call, so its
    // quads tell where the ink should be.
    TextLayout layout =
        layoutText(r2.fonts().atlas(22, true), label, box, HAlign::Center, VAlign::Middle);
    // Holds the minimum corner in x and y and the maximum corner in w and h, not a size. It starts
    // inverted so the first quad replaces all four.
    Rect quads{1e9f, 1e9f, -1e9f, -1e9f};
    for (const GlyphQuad& q : layout.quads) {
        quads = {std::min(quads.x, q.x0), std::min(quads.y, q.y0), std::max(quads.w, q.x1),
                 std::max(quads.h, q.y1)};
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Pixels this faint count as background.
            if (px.at(x, y)[0] < 40) continue;
            bool in = x >= quads.x && x < quads.w && y >= quads.y && y < quads.h;
            (in ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
    // Solid stems come out fully white: glyphs land on whole pixels, unblurred.
    int solid = 0;
    for (int y = int(quads.y); y < int(quads.h); ++y) {
        for (int x = int(quads.x); x < int(quads.w); ++x)
            solid += px.at(x, y)[0] == 255;
    }
    EXPECT_GT(solid, 60);
}

// The two arrows that step through a list point away from each other: each one's head, where
// the ink stands tallest, lies on the side it points to.
TEST_F(RenderTest, TheBackAndForwardArrowsPointOppositeWays) {
    auto tallestColumn = [&](IconKind kind) {
        r3.beginFrame(kW, kH, kBlack, kBlack);
        r2.begin(kW, kH);
        r2.icon(kind, {40, 20, 80, 80}, Color::white());
        r2.end();
        Pixels px = read();
        int best = -1, bestHeight = 0;
        for (int x = 0; x < kW; ++x) {
            int height = 0;
            for (int y = 0; y < kH; ++y)
                height += px.at(x, y)[0] > 128;
            if (height > bestHeight) best = x, bestHeight = height;
        }
        return best;
    };
    EXPECT_LT(tallestColumn(IconKind::Back), 80) << "the back arrow's head is on the left";
    EXPECT_GT(tallestColumn(IconKind::Forward), 80) << "the forward arrow's head is on the right";
}
