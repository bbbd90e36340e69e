// Several fingers on the interface at once, as the Input service hands them over: each presses
// its own control, and the on-screen stick takes the thumb on the left.
#include "engine/input/input.h"
#include "fixture.h"

namespace {

using engine::Vec2;

// Run (a hold control) at the bottom-left, Bite (a button) at the bottom-right, a stick over the
// whole screen; screen 1280 x 720, origin bottom-left.
class Fingers : public uitest::UiWorld {
  protected:
    Fingers() {
        engine::GameObject& root = canvas();
        engine::UiRect& run = element(root, "Run", {160, 100}, Vec2{120, 80} - Vec2{640, 360});
        run.gameObject().add<engine::Image>();
        relay = &run.gameObject().add<engine::PressRelease>();
        relay->onPress.listeners.push_back([this] { heard += "run "; });
        relay->onRelease.listeners.push_back([this] { heard += "walk "; });
        engine::UiRect& bite = element(root, "Bite", {160, 100}, Vec2{1160, 80} - Vec2{640, 360});
        bite.gameObject().add<engine::Button>().onClick.listeners.push_back(
            [this] { heard += "bite "; });

        engine::UiRect& area = element(root, "Stick", {0, 0});
        area.anchorMin = {0, 0};
        area.anchorMax = {1, 1};
        stick = &area.gameObject().add<engine::Thumbstick>();
        engine::UiRect& ring = element(area.gameObject(), "Ring", {200, 200});
        ring.anchorMin = ring.anchorMax = {0, 0};
        ring.gameObject().add<engine::Image>().raycastTarget = false;
        engine::UiRect& disc = element(ring.gameObject(), "Knob", {80, 80});
        disc.gameObject().add<engine::Image>().raycastTarget = false;
        stick->base = ring.gameObject();
        stick->knob = disc.gameObject();
        ringRect = &ring;
        knobRect = &disc;
        world.tick();
    }

    engine::Input& input = world.addService(std::make_unique<engine::Input>());
    engine::PressRelease* relay = nullptr;
    engine::Thumbstick* stick = nullptr;
    engine::UiRect* ringRect = nullptr;
    engine::UiRect* knobRect = nullptr;
    std::string heard;
};

TEST_F(Fingers, HoldRunWithOneThumbAndTapBiteWithTheOther) {
    input.pointerPress(1, {120, 80}, true);
    world.tick();
    input.pointerPress(2, {1160, 80}, true);
    world.tick();
    input.pointerRelease(2);
    world.tick();
    EXPECT_EQ(heard, "run bite ");
    EXPECT_TRUE(relay->held()) << "the other finger's lift does not end the hold";
    input.pointerRelease(1);
    world.tick();
    EXPECT_EQ(heard, "run bite walk ");
}

TEST_F(Fingers, AFingerSlidingOffItsControlReleasesOnlyThatControl) {
    input.pointerPress(1, {120, 80}, true);
    input.pointerPress(2, {1160, 80}, true);
    world.tick();
    input.pointerMove(1, {400, 400});  // off Run
    world.tick();
    EXPECT_EQ(heard, "run walk ");
    input.pointerRelease(2);  // Bite was still under its finger
    input.pointerRelease(1);
    world.tick();
    EXPECT_EQ(heard, "run walk bite ") << "Run is released once, Bite clicks";

    // A finger that slid off a button and lifted elsewhere clicks nothing.
    input.pointerPress(2, {1160, 80}, true);
    world.tick();
    input.pointerMove(2, {900, 400});
    input.pointerRelease(2);
    world.tick();
    EXPECT_EQ(heard, "run walk bite ");
}

TEST_F(Fingers, TheMouseKeepsItsHoldUntilTheButtonComesUp) {
    input.pointerPress({120, 80});
    world.tick();
    input.pointerMove({400, 400});
    world.tick();
    EXPECT_TRUE(relay->held());
    input.pointerRelease();
    world.tick();
    EXPECT_EQ(heard, "run walk ");
}

TEST_F(Fingers, TheStickAppearsUnderTheThumbAndTiltsTheAxes) {
    EXPECT_FALSE(ringRect->gameObject().activeSelf()) << "hidden until a thumb holds it";
    input.pointerPress(1, {300, 300}, true);
    world.tick();
    EXPECT_TRUE(stick->held());
    EXPECT_TRUE(ringRect->gameObject().activeSelf());
    EXPECT_EQ(ringRect->anchoredPosition, (Vec2{300, 300}));

    input.pointerMove(1, {300, 350});  // half way up: forward at half
    world.tick();
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.5f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
    input.pointerMove(1, {600, 300});  // far right: full tilt, the knob stays on the ring
    world.tick();
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1);
    EXPECT_EQ(knobRect->anchoredPosition, (Vec2{100, 0}));
    input.pointerMove(1, {305, 300});  // inside the dead zone
    world.tick();
    EXPECT_EQ(input.axis("Horizontal"), 0);

    input.pointerMove(1, {200, 300});
    world.tick();
    input.pointerRelease(1);
    world.tick();
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(input.axis("Horizontal"), 0) << "letting go stops the walk";
    EXPECT_FALSE(ringRect->gameObject().activeSelf());
}

TEST_F(Fingers, TheStickTakesOnlyAFingerOnTheLeftAwayFromControls) {
    struct Case {
        const char* what;
        int id;
        Vec2 at;
        bool touch;
        bool taken;
    };
    const Case cases[] = {
        {"a thumb on the free left half", 1, {300, 400}, true, true},
        {"a thumb on the right half", 1, {900, 400}, true, false},
        {"a thumb on Run", 1, {120, 80}, true, false},
        {"the mouse on the left half", engine::Input::kMousePointer, {300, 400}, false, false},
    };
    for (const Case& c : cases) {
        input.pointerPress(c.id, c.at, c.touch);
        world.tick();
        EXPECT_EQ(stick->held(), c.taken) << c.what;
        if (c.id == engine::Input::kMousePointer)
            input.pointerRelease();
        else
            input.pointerRelease(c.id);
        world.tick();
    }
}

TEST_F(Fingers, WalkWithTheStickWhileAnotherFingerTapsBite) {
    input.pointerPress(1, {300, 300}, true);
    world.tick();
    input.pointerMove(1, {300, 400});
    input.pointerPress(2, {1160, 80}, true);
    world.tick();
    input.pointerRelease(2);
    world.tick();
    EXPECT_EQ(heard, "bite ");
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
    stick->setEnabled(false);
    EXPECT_EQ(input.axis("Vertical"), 0) << "a stick switched off lets go";
}

}  // namespace
