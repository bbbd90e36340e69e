// The player's frame in process: what lands where on the screen, and where clicks go while an
// ad is up. Drawing cases need a GL context (a hidden window) and are skipped without one.
#include <gtest/gtest.h>

#include <memory>

#include "bridges.h"
#include "engine/animation/animator.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/physics_components/physics_components.h"
#include "engine/runtime/ad_platform.h"
#include "engine/ui/ui.h"
#include "frame_parts.h"
#include "headless/bot.h"
#include "player/screenshot.h"
#include "player/window.h"
#include "player_app.h"

namespace {

using engine::Color;
using engine::Vec3;

// The hidden window, the UI screen size and the pixel buffers share this size, so one screen unit
// is one pixel in the tests below.
constexpr int kW = 320, kH = 180;

struct Pixels {
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[std::size_t(y * kW + x) * 4]; }
    // Mean x of the pixels whose red (or blue) channel clearly dominates.
    float meanX(int channel) const {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint8_t* p = at(x, y);
                // Takes the stronger of the two other channels. Only 0 (red) and 2 (blue) are
                // valid here, since any other value is treated as blue's case.
                const int other = channel == 0 ? std::max(p[1], p[2]) : std::max(p[0], p[1]);
                // The channel must exceed 120 and lead both others by more than 60, so white, grey
                // and yellow do not count. For red, (200, 150, 0) fails because 200 is not above
                // 210.
                if (p[channel] > 120 && p[channel] > other + 60) {
                    sum += x;
                    ++n;
                }
            }
        // -1 means that no pixel matched, so callers check for a value of at least 0 before they
        // trust the position.
        return n ? float(sum / n) : -1.0f;
    }
};

class FrameDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        player::WindowOptions options;
        options.width = kW;
        options.height = kH;
        options.visible = false;
        options.resizable = false;
        // Skipping here returns before the renderer is initialised, since that needs the context.
        if (player::Status s = window.open(options); !s)
            GTEST_SKIP() << "no GL context: " << s.message();
        ASSERT_TRUE(renderer.init().ok());
        world.addService(std::make_unique<engine::MaterialLibrary>());
        world.addService(std::make_unique<engine::RenderSettings>());
        world.addService(std::make_unique<engine::UiLayout>());
        // Must match the size passed to render(), or UI elements would be laid out for a different
        // screen than the one read back.
        world.service<engine::UiLayout>()->setScreenSize({kW, kH});
    }

    engine::GameObject& box(const char* name, Vec3 position, Color color) {
        engine::GameObject& o = world.createObject(name);
        o.setPosition(position);
        auto& mesh = o.add<engine::MeshRenderer>();
        mesh.color = color;
        return o;
    }

    Pixels frame() {
        // Each call also advances the world by one tick, so two frames in a test are not the same
        // moment.
        world.tick();
        renderer.render(world, kW, kH);
        return {player::readFramebuffer(kW, kH)};
    }

    // Members are destroyed in reverse order, so declaring the window first keeps its GL context
    // alive until the renderer is gone.
    player::Window window;
    app::FrameRenderer renderer;
    engine::World world;
};

TEST_F(FrameDrawing, ObjectsToTheCameraRightShowOnTheRightOfTheScreen) {
    engine::GameObject& camera = world.createObject("Camera");
    camera.setTag("MainCamera");
    camera.add<engine::Camera>();
    box("RedOnTheRight", {2.5f, 0, 8}, {1, 0, 0, 1});
    box("BlueOnTheLeft", {-2.5f, 0, 8}, {0, 0, 1, 1});
    const Pixels px = frame();
    const float red = px.meanX(0), blue = px.meanX(2);
    ASSERT_GE(red, 0) << "the red box is not in view";
    ASSERT_GE(blue, 0) << "the blue box is not in view";
    // Checking both sides tells a mirrored view from a right one: a flipped x axis would swap the
    // two colours.
    EXPECT_GT(red, kW / 2.0f);
    EXPECT_LT(blue, kW / 2.0f);
}

TEST_F(FrameDrawing, ACameraTurnedRightSeesWhatLiesToItsRightAhead) {
    // A positive turn about y takes forward towards right: the red box straight to the right
    // is straight ahead after a quarter turn.
    engine::GameObject& camera = world.createObject("Camera");
    camera.add<engine::Camera>();
    camera.setRotation(engine::Quat::angleAxis(90, Vec3::up()));
    box("RedOnTheRight", {8, 0, 0}, {1, 0, 0, 1});
    const Pixels px = frame();
    const float red = px.meanX(0);
    ASSERT_GE(red, 0) << "the red box is not in view";
    // Within 32 pixels of the centre at 160. Had the camera turned the other way, the box would be
    // behind it and the check above would stop the test.
    EXPECT_NEAR(red, kW / 2.0f, kW * 0.1f);
}

TEST_F(FrameDrawing, TheSkyFollowsTheSkyboxMaterialTopToBottom) {
    auto& library = *world.service<engine::MaterialLibrary>();
    engine::Material& sky = library.addMaterial("TestSky");
    sky.setColor({0, 0, 1, 1});
    sky.setColor2({1, 1, 0, 1});
    // The material is looked up by name, so this has to match the name given to addMaterial.
    world.service<engine::RenderSettings>()->setSkybox(engine::MaterialRef("TestSky"));
    world.createObject("Camera").add<engine::Camera>();
    const Pixels px = frame();
    // Rows come back top row first; the help line covers the last few rows.
    const std::uint8_t* top = px.at(kW / 2, 1);
    // Row 150 is about 84 percent of the way down. A straight blend from blue to yellow gives red
    // near 213 and blue near 42 there, inside the limits below.
    const std::uint8_t* bottom = px.at(kW / 2, kH - 30);
    EXPECT_GT(top[2], 200);
    EXPECT_LT(top[0], 60);
    EXPECT_GT(bottom[0], 200);
    EXPECT_LT(bottom[2], 60);
}

TEST_F(FrameDrawing, TheHelpLineIsWhatTheScenesContentSaysAndNoneWithout) {
    // White makes the strip easy to detect, since whatever darkens the bottom rows must have been
    // drawn over it.
    world.createObject("Camera").add<engine::Camera>().clearColor = {1, 1, 1, 1};
    // The strip of the help line darkens the bottom rows; above it the clear colour shows.
    const auto darkened = [](const Pixels& px) { return px.at(kW / 2, kH - 3)[0] < 200; };
    const Pixels without = frame();
    EXPECT_GT(without.at(kW / 2, kH - 40)[0], 200);
    EXPECT_FALSE(darkened(without)) << "a scene without a ControlHelp gets no help line";

    engine::GameObject& help = world.createObject("ControlHelp");
    help.add<engine::ControlHelp>().text = "Drag to steer   Esc back";
    EXPECT_EQ(engine::controlHelpText(world), "Drag to steer   Esc back");
    EXPECT_TRUE(darkened(frame()));

    // An inactive object must count as none at all, so both the text and the strip disappear.
    help.setActive(false);
    EXPECT_EQ(engine::controlHelpText(world), "");
    EXPECT_FALSE(darkened(frame()));
}

TEST_F(FrameDrawing, ASliderShowsItsValueThroughItsFillChild) {
    engine::GameObject& canvas = world.createObject("Canvas");
    auto& c = canvas.add<engine::Canvas>();
    // With the reference size equal to the frame, canvas units are pixels and the positions below
    // can be worked out directly.
    c.referenceWidth = kW;
    c.referenceHeight = kH;
    engine::GameObject& bar = world.createObject("Health", &canvas);
    bar.add<engine::UiRect>().sizeDelta = {200, 20};
    bar.add<engine::Slider>().value = 0.25f;
    engine::GameObject& fill = world.createObject("Fill", &bar);
    auto& fillRect = fill.add<engine::UiRect>();
    // Anchors from corner to corner with no extra size stretch the fill over the whole bar. On its
    // own it would be 200 pixels wide, so the narrower result has to come from the slider. Nothing
    // here links the two except that the fill is a child of the bar, named Fill.
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    fillRect.sizeDelta = {0, 0};
    fill.add<engine::Image>().color = {0, 1, 0, 1};

    const Pixels px = frame();
    int minX = kW, maxX = -1;
    // The bar is centred and 20 high, from about y 80 to 100, so the middle row of the screen cuts
    // through it.
    for (int x = 0; x < kW; ++x) {
        const std::uint8_t* p = px.at(x, kH / 2);
        if (p[1] > 200 && p[0] < 60 && p[2] < 60) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
    ASSERT_GE(maxX, 0) << "no fill drawn";
    // The bar spans x 60..260; a quarter of it is 50 pixels from its left end.
    EXPECT_NEAR(minX, 60, 2);
    EXPECT_NEAR(maxX, 110, 3);
}

// Pixels bounding the ones whose `channel` clearly dominates.
struct Bounds {
    // Starts inverted so that the first matching pixel sets all four edges. A maxX still at -1
    // marks an empty result, and width() and height() mean nothing then, so tests check empty()
    // first.
    int minX = kW, maxX = -1, minY = kH, maxY = -1;
    // Both edges are included: pixels 60 to 109 give a width of 50.
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
    bool empty() const { return maxX < 0; }
};

Bounds boundsOf(const Pixels& px, int channel) {
    Bounds b;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t* p = px.at(x, y);
            const int other = channel == 0 ? std::max(p[1], p[2]) : std::max(p[0], p[1]);
            // Uses the same rule as Pixels::meanX, so the two agree on which pixels are red or
            // blue. A change to one threshold belongs in both.
            if (p[channel] > 120 && p[channel] > other + 60) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
        }
    return b;
}

TEST_F(FrameDrawing, AnAnimalThatDiedLiesOnItsSide) {
    engine::GameObject& camera = world.createObject("Camera");
    camera.add<engine::Camera>();
    camera.setPosition({0, 0, -8});
    engine::GameObject& animal = world.createObject("Animal");
    auto& animator = animal.add<engine::Animator>();
    // Declares the parameter that setBool changes further down, starting at 0, so the first frame
    // shows the animal alive.
    animator.parameters.push_back({"dead", engine::ParameterType::Bool, 0});
    // The mesh sits on a child while the animator sits on the parent, so the pose has to carry
    // down to the body to show.
    auto& body = world.createObject("Body", &animal).add<engine::MeshRenderer>();
    // 3 high and 0.4 wide, a ratio of 7.5. Asking for a factor of 3 leaves room for perspective,
    // and the same factor with the sides swapped proves the fall.
    body.size = {0.4f, 3, 0.4f};
    body.color = {1, 0, 0, 1};

    const Bounds standing = boundsOf(frame(), 0);
    ASSERT_FALSE(standing.empty());
    EXPECT_GT(standing.height(), 3 * standing.width()) << "standing upright";

    animator.setBool("dead", true);
    // The pose is measured only after 60 ticks, and frame() adds one more, so a fall that takes
    // several ticks has time to play out.
    for (int i = 0; i < 60; ++i)
        world.tick();
    const Bounds lying = boundsOf(frame(), 0);
    ASSERT_FALSE(lying.empty());
    EXPECT_GT(lying.width(), 3 * lying.height()) << "lying on its side";
}

TEST_F(FrameDrawing, RichTextRunsSitSideBySideInsideTheLabel) {
    engine::GameObject& canvas = world.createObject("Canvas");
    auto& c = canvas.add<engine::Canvas>();
    c.referenceWidth = kW;
    c.referenceHeight = kH;
    engine::GameObject& text = world.createObject("Text", &canvas);
    text.add<engine::UiRect>().sizeDelta = {300, 80};
    auto& label = text.add<engine::Label>();
    // Red and blue are the two colours boundsOf can tell apart, which lets each run be measured by
    // itself.
    label.text = "<color=#ff0000>RRR</color> <size=40><color=#0000ff>BBB</color></size>";
    label.fontSize = 20;
    label.bold = true;

    const Pixels px = frame();
    const Bounds red = boundsOf(px, 0), blue = boundsOf(px, 2);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(blue.empty());
    EXPECT_LT(red.maxX, blue.minX) << "the runs overlap or come in the wrong order";
    // The tag doubles the font size from 20 to 40. One and a half times is enough to show that it
    // took effect, whatever the rounding of small glyphs.
    EXPECT_GT(blue.height(), red.height() * 3 / 2) << "the size tag is not applied";
    // Centred in the 300x80 box around the middle of the screen, on a shared bottom.
    EXPECT_GE(red.minX, 10);
    EXPECT_LE(blue.maxX, kW - 10);
    // R and B both stand on the baseline with nothing below it, so equal bottom rows mean the two
    // sizes share one baseline.
    EXPECT_NEAR(red.maxY, blue.maxY, 3);
    // The runs must be centred as one line: the midpoint between the first red and the last blue
    // pixel lies near x 160.
    EXPECT_NEAR((red.minX + blue.maxX) / 2.0f, kW / 2.0f, 6);
}

TEST_F(FrameDrawing, TheGroundSeenFromAboveIsLitByTheSun) {
    world.service<engine::MaterialLibrary>()->addMaterial("TestGround").setColor({0, 1, 0, 1});
    engine::GameObject& ground = world.createObject("Ground");
    auto& terrain = ground.add<engine::TerrainObject>();
    terrain.resolution = 33;
    terrain.size = {64, 64};
    // With no hills the ground is flat and all of it faces straight up, so the colour at the
    // centre does not depend on the terrain's shape.
    terrain.hillHeight = 0;
    ground.add<engine::TerrainRenderer>().material = engine::MaterialRef("TestGround");
    engine::GameObject& camera = world.createObject("Camera");
    camera.add<engine::Camera>();
    // The camera looks straight down, so the usual up vector would be parallel to the view and
    // could not fix its roll. Passing +z as up avoids that.
    camera.setPositionAndRotation({0, 20, 0}, engine::Quat::lookRotation({0, -1, 0}, {0, 0, 1}));

    const Pixels px = frame();
    // Faces turned away would show the sky (culled) or only the ambient share (unlit).
    const std::uint8_t* centre = px.at(kW / 2, kH / 2);
    EXPECT_GT(centre[1], 150);
    EXPECT_LT(centre[0], 80);
    EXPECT_LT(centre[2], 80);
}

TEST_F(FrameDrawing, AWorldLabelShowsWhereItsObjectIs) {
    engine::GameObject& camera = world.createObject("Camera");
    camera.add<engine::Camera>();
    engine::GameObject& sign = world.createObject("Sign");
    sign.setPosition({2, 0, 10});  // ahead and to the right
    auto& text = sign.add<engine::WorldText>();
    text.text = "HELLO";
    text.color = {1, 0, 0, 1};
    text.size = 2;

    const Bounds red = boundsOf(frame(), 0);
    ASSERT_FALSE(red.empty()) << "no label drawn";
    // Even the leftmost red pixel must be right of the centre, so the whole word is on that side.
    EXPECT_GT(red.minX, kW / 2) << "the label belongs right of centre";
    // Together with the next check this asks only that the text overlaps rows 75 to 105. The sign
    // is level with the camera, so it belongs around the middle row.
    EXPECT_LT(red.minY, kH / 2 + 15);
    EXPECT_GT(red.maxY, kH / 2 - 15);
}

// Text has a smallest size; a label too far off to be read at it is left out rather than held
// at that size, where labels far down a road would pile up one over the other.
TEST_F(FrameDrawing, AWorldLabelTooFarToReadIsLeftOut) {
    engine::GameObject& camera = world.createObject("Camera");
    camera.add<engine::Camera>();
    engine::GameObject& sign = world.createObject("Sign");
    sign.setPosition({2, 0, 400});
    auto& text = sign.add<engine::WorldText>();
    text.text = "HELLO";
    text.color = {1, 0, 0, 1};
    text.size = 2;
    EXPECT_TRUE(boundsOf(frame(), 0).empty()) << "a label far off was drawn";
    sign.setPosition({2, 0, 10});
    EXPECT_FALSE(boundsOf(frame(), 0).empty()) << "the same label near was not drawn";
}

// ---- Clicks while ads are up (no GL needed) -----------------------------------------------

class AdClicks : public ::testing::Test {
  protected:
    // Builds only the services that the click path uses, with no window or renderer. The world
    // owns them, and the raw pointers stay usable as long as it does. Initialisation is followed
    // by advance(1) because the tests move the ad network's clock by hand.
    void SetUp() override {
        engine::AdNetworkConfig config;
        config.fullscreenSeconds = 0;  // stays until closed
        ads = &world.addService(std::make_unique<engine::AdPlatform>(config));
        input = &world.addService(std::make_unique<engine::Input>());
        world.addService(std::make_unique<engine::UiLayout>());
        network().initialize();
        network().advance(1);
    }
    engine::AdNetwork& network() { return ads->network(); }

    // A left press that begins in this frame, so both down and held are set. The position is in
    // window pixels from the top left.
    player::InputFrame clickAt(int x, int y) {
        player::InputFrame frame;
        frame.mouse.x = x;
        frame.mouse.y = y;
        frame.mouse.down[0] = true;
        frame.mouse.held[0] = true;
        return frame;
    }

    engine::World world;
    engine::AdPlatform* ads = nullptr;
    engine::Input* input = nullptr;
};

TEST_F(AdClicks, TheCloseButtonOfAFullScreenAdClosesItAndTheGameNeverSeesTheClick) {
    network().loadInterstitial("inter");
    network().advance(2);
    ASSERT_TRUE(network().isInterstitialReady("inter"));
    network().showInterstitial("inter");
    // Showing needs a little simulated time as well before the ad appears on the screen.
    network().advance(0.1);
    ASSERT_TRUE(network().screen().fullscreen.has_value());

    // Uses the same 1280 by 720 size as feedInput below. A different size would move the button
    // away from the place that is clicked.
    const app::view::AdLayout layout = app::view::layoutAds(network().screen(), 1280, 720);
    const player::Rect close = layout.closeButton;
    app::feedInput(world, clickAt(int(close.x + close.w / 2), int(close.y + close.h / 2)), 1280,
                   720);
    // The game must not see the press that closed the ad, or the tap would also act on whatever
    // lies beneath it.
    EXPECT_FALSE(input->pointerDown());
    network().advance(0.1);
    // With fullscreenSeconds at 0 the ad does not time out, so only the click can have removed it.
    EXPECT_FALSE(network().screen().fullscreen.has_value());
}

TEST_F(AdClicks, WithNoAdUpAClickReachesTheGameAsThePointerFromTheBottomLeft) {
    app::feedInput(world, clickAt(100, 20), 1280, 720);
    EXPECT_TRUE(input->pointerDown());
    EXPECT_EQ(input->pointerPosition().x, 100);
    // The window counts y from the top and the game from the bottom, so 20 becomes 720 - 20 = 700.
    EXPECT_EQ(input->pointerPosition().y, 700);
    EXPECT_EQ(input->screenWidth(), 1280);
}

TEST_F(AdClicks, AClickOnAVisibleBannerGoesToTheBannerNotTheGame) {
    network().createBanner("banner", engine::ScreenAnchor::BottomCenter);
    network().showBanner("banner");
    // Gives the banner time to load. Until then the layout has no rectangle to click, which the
    // assertion below would report.
    network().advance(2);
    const app::view::AdLayout layout = app::view::layoutAds(network().screen(), 1280, 720);
    ASSERT_EQ(layout.views.size(), 1u) << "the banner did not load";
    const player::Rect r = layout.views[0].rect;
    // Layout rectangles count y from the top, like the click, so the lower half begins at 360.
    EXPECT_GT(r.y, 720 / 2) << "a bottom banner sits in the lower half";
    app::feedInput(world, clickAt(int(r.x + r.w / 2), int(r.y + r.h / 2)), 1280, 720);
    // A banner covers only part of the screen, so the press is withheld because of where it lands,
    // unlike the plain click in the test above.
    EXPECT_FALSE(input->pointerDown());
}

}  // namespace

// ---- What a bot sees is where the window draws it ----------------------------------------

TEST_F(FrameDrawing, ABotSeesAThingWhereTheWindowDrawsIt) {
    world.addService(std::make_unique<engine::Input>()).setScreenSize(kW, kH);
    engine::GameObject& camera = world.createObject("Camera");
    camera.setTag("MainCamera");
    camera.setPosition({1, 2, -3});
    camera.setRotation(engine::Quat::euler({10, 20, 0}));
    camera.add<engine::Camera>().fieldOfView = 50;
    struct Case {
        Vec3 at;
    };
    for (const Case& c : {Case{{3.5f, 1, 6}}, Case{{0, 3, 8}}, Case{{5, -1, 4}}}) {
        engine::GameObject& thing = box("Red", c.at, {1, 0, 0, 1});
        const Bounds drawn = boundsOf(frame(), 0);
        const std::optional<engine::Vec2> seen = app::BotEyes(world).onScreen(thing);
        ASSERT_FALSE(drawn.empty()) << "the box is not drawn";
        ASSERT_TRUE(seen.has_value()) << "the bot does not see the box";
        EXPECT_NEAR(seen->x, (drawn.minX + drawn.maxX) / 2.0f, 3.0f);
        EXPECT_NEAR(seen->y, (drawn.minY + drawn.maxY) / 2.0f, 3.0f);
        world.destroyNow(thing);
    }
    // Behind the camera: drawn nowhere, seen nowhere.
    EXPECT_FALSE(app::BotEyes(world).onScreen(Vec3{1, 2, -10}).has_value());
}
