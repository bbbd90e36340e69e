/*
 * Checks how the layout service turns anchors, pivots, sizes and canvas scaling into screen
 * rectangles. A table of cases places one element directly on a canvas, and the UiTree tests add
 * parents, scale, rotation and changes of screen size. Expected values are screen pixels with y
 * growing upwards, worked out against a 1280 x 720 reference size. Rectangles are queried without
 * ticking the world, so each query must reflect the fields as they stand.
 */
#include <cmath>

#include "fixture.h"

namespace {

using engine::Vec2;

// One placement. The position and sizeDelta are in the canvas's reference units, while the
// expected corners are in screen pixels, after scaling.
struct LayoutCase {
    const char* name;
    Vec2 screen;
    float match;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vec2 expectedMin, expectedMax;
};

// Makes GoogleTest show the case's name in failure output.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class UiRectLayout : public uitest::UiWorld, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiRectLayout, PlacesTheElementWhereItsAnchorsPivotAndSizeSay) {
    const LayoutCase& c = GetParam();
    layout.setScreenSize(c.screen);
    // The element hangs directly under the canvas, so its parent rectangle is the whole screen.
    engine::UiRect& r = element(canvas(0, c.match), "Element", c.sizeDelta, c.position);
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;

    auto rect = layout.rectOf(r.gameObject());
    // Stops here when there is no rectangle, since the checks below dereference it.
    ASSERT_TRUE(rect.has_value());
    EXPECT_NEAR(rect->min().x, c.expectedMin.x, 0.01f);
    EXPECT_NEAR(rect->min().y, c.expectedMin.y, 0.01f);
    EXPECT_NEAR(rect->max().x, c.expectedMax.x, 0.01f);
    EXPECT_NEAR(rect->max().y, c.expectedMax.y, 0.01f);
}

constexpr Vec2 kLandscape{1280, 720};
// The reference size turned on its side. With match 0.5 the width ratio 720/1280 and the height
// ratio 1280/720 cancel out to a scale of 1, which is why those portrait cases keep their sizes
// unscaled.
constexpr Vec2 kPortrait{720, 1280};
constexpr float kHeightScale = 1280.0f / 720.0f;  // portrait, matching height only

// The anchors pick a point or span in the parent, and sizeDelta is added to that span.
// TopRightCornerLandscape: the pivot lands at (1280 - 10, 720 - 10) = (1270, 710), and a 200 x 100
// box reaching left and down from it starts at (1070, 610). StretchedWithMarginsLandscape: the
// span is 1280 x 720, less 40 and 20 gives 1240 x 700, centred, so it runs from (20, 10) to (1260,
// 710).
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRectLayout,
    ::testing::Values(
        LayoutCase{"TopRightCornerLandscape",
                   kLandscape,
                   0.5f,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {200, 100},
                   {1070, 610},
                   {1270, 710}},
        LayoutCase{"BottomLeftCornerLandscape",
                   kLandscape,
                   0.5f,
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {10, 20},
                   {50, 60},
                   {10, 20},
                   {60, 80}},
        LayoutCase{"StretchedWithMarginsLandscape",
                   kLandscape,
                   0.5f,
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, -20},
                   {20, 10},
                   {1260, 710}},
        LayoutCase{"StretchedAcrossTheTopLandscape",
                   kLandscape,
                   0.5f,
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {0, -5},
                   {0, 80},
                   {0, 635},
                   {1280, 715}},
        LayoutCase{"PivotAtTopLeftLandscape",
                   kLandscape,
                   0.5f,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 1},
                   {0, 0},
                   {100, 50},
                   {640, 310},
                   {740, 360}},
        LayoutCase{"TopRightCornerPortrait",
                   kPortrait,
                   0.5f,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {200, 100},
                   {510, 1170},
                   {710, 1270}},
        LayoutCase{"StretchedWithMarginsPortrait",
                   kPortrait,
                   0.5f,
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, -20},
                   {20, 10},
                   {700, 1270}},
        LayoutCase{"PivotAtTopLeftPortrait",
                   kPortrait,
                   0.5f,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 1},
                   {0, 0},
                   {100, 50},
                   {360, 590},
                   {460, 640}},
        // Matching height in portrait: 405 x 720 reference pixels fill the 720 x 1280 screen.
        LayoutCase{"TopRightCornerPortraitMatchingHeight",
                   kPortrait,
                   1.0f,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {200, 100},
                   {195 * kHeightScale, 610 * kHeightScale},
                   {395 * kHeightScale, 710 * kHeightScale}},
        // Matching width on a larger landscape screen scales everything by 1.5.
        LayoutCase{"BottomLeftCornerFullHdMatchingWidth",
                   Vec2{1920, 1080},
                   0.0f,
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {10, 20},
                   {50, 60},
                   {15, 30},
                   {90, 120}}),
    [](const auto& test) { return std::string(test.param.name); });

class UiTree : public uitest::UiWorld {};

// The fill is 400 - 20 by 200 - 20, or 380 x 180, and the panel's scale of 2 makes it 760 x 360.
// Its centre is the panel's own, 100 right of the screen centre: (740, 360).
TEST_F(UiTree, ChildrenAreLaidOutInsideTheirParentIncludingItsScale) {
    engine::UiRect& panel = element(canvas(), "Panel", {400, 200}, {100, 0});
    panel.gameObject().setLocalScale({2, 2, 1});
    engine::UiRect& fill = element(panel.gameObject(), "Fill", {-20, -20});
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};

    auto rect = layout.rectOf(fill.gameObject());
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->size().x, 760, 0.01f);
    EXPECT_NEAR(rect->size().y, 360, 0.01f);
    EXPECT_NEAR(rect->center().x, 740, 0.01f);
    EXPECT_NEAR(rect->center().y, 360, 0.01f);
}

// Unrotated, the bar covers x 540 to 740 and y 350 to 370. After a quarter turn about its centre
// it covers x 630 to 650 and y 260 to 460.
TEST_F(UiTree, RotationTurnsTheRectangleAboutItsPivot) {
    engine::UiRect& bar = element(canvas(), "Bar", {200, 20});
    bar.gameObject().setLocalRotation(engine::Quat::euler({0, 0, 90}));

    auto rect = layout.rectOf(bar.gameObject());
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->rotationDegrees(), 90, 0.01f);
    // min() and max() bound the turned shape, so width and height swap.
    EXPECT_NEAR(rect->max().x - rect->min().x, 20, 0.01f);
    EXPECT_NEAR(rect->max().y - rect->min().y, 200, 0.01f);
    EXPECT_TRUE(rect->contains({640, 450}));
    // Inside the bar before the turn, so this fails if contains() ignores rotation.
    EXPECT_FALSE(rect->contains({700, 360}));
}

// Both parts are needed: "Loose" has a UiRect but no canvas above it, and "Plain" sits under a
// canvas but has no UiRect.
TEST_F(UiTree, ObjectsOutsideAnyCanvasHaveNoRectangle) {
    engine::GameObject& loose = world.createObject("Loose");
    loose.add<engine::UiRect>();
    engine::GameObject& plain = world.createObject("Plain", &canvas());

    EXPECT_FALSE(layout.rectOf(loose).has_value());
    EXPECT_FALSE(layout.rectOf(plain).has_value());
}

TEST_F(UiTree, TheScreenSizeChangesTheLayoutOnTheNextQuery) {
    engine::UiRect& corner = element(canvas(0, 1.0f), "Corner", {100, 100});
    // Pins the element to the top right corner, so its right edge must equal the screen width.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};

    layout.setScreenSize({1280, 720});
    EXPECT_NEAR(layout.rectOf(corner.gameObject())->max().x, 1280, 0.01f);
    layout.setScreenSize({2560, 1440});
    EXPECT_NEAR(layout.rectOf(corner.gameObject())->max().x, 2560, 0.01f);
    // Matching height, 1440/720 gives a scale of 2, so the width of 100 becomes 200 pixels.
    EXPECT_NEAR(layout.rectOf(corner.gameObject())->size().x, 200, 0.01f);
}

}  // namespace
