/*
 * Checks that controls which report both press and release pair the two up. The HoldControl tests
 * feed one scripted pointer frame at a time into the layout and compare the text the listeners
 * build up in "heard", so order and repeats count as well as presence. KeyRelay gets the same
 * treatment through the input service. A hold that ends by other means, such as switching the
 * control off, must still give its release.
 */
#include "engine/input/input.h"
#include "fixture.h"

namespace {

using engine::Vec2;

// A hold control (a bite button, say) and a panel that may be drawn over it.
class HoldControl : public uitest::UiWorld {
  protected:
    HoldControl() {
        layout.setPointerSource(&pointer);
        // Subtracting the screen centre turns a screen position into an offset from the canvas
        // centre. The control is centred at (300, 300) and covers x 200 to 400 and y 250 to 350.
        engine::UiRect& r = element(canvas(), "Bite", {200, 100}, Vec2{300, 300} - Vec2{640, 360});
        r.gameObject().add<engine::Image>();
        relay = &r.gameObject().add<engine::PressRelease>();
        relay->onPress.listeners.push_back([this] { heard += "press "; });
        relay->onRelease.listeners.push_back([this] { heard += "release "; });
    }
    // Runs one tick with the given pointer state, then clears it, so a down or up is seen in
    // exactly one frame.
    void frame(bool down, bool up, Vec2 at) {
        pointer = {};
        pointer.down = down;
        pointer.up = up;
        pointer.position = at;
        world.tick();
        pointer = {};
    }

    uitest::ScriptedPointer pointer;
    engine::PressRelease* relay = nullptr;
    std::string heard;
};

TEST_F(HoldControl, PressesOnTheWayDownAndReleasesWhereverThePointerGoesUp) {
    frame(true, false, {300, 300});
    EXPECT_EQ(heard, "press ");
    EXPECT_TRUE(relay->held());
    frame(false, true, {900, 650});  // slid off the control
    EXPECT_EQ(heard, "press release ");
    frame(true, true, {300, 300});  // a tap within one frame gives both
    EXPECT_EQ(heard, "press release press release ");
}

TEST_F(HoldControl, AHoldEndsWhenTheControlIsSwitchedOffOrCovered) {
    frame(true, false, {300, 300});
    relay->gameObject().setActive(false);
    // No tick runs in between: deactivating the object has to deliver the release at once.
    EXPECT_EQ(heard, "press release ") << "deactivated while held";
    relay->gameObject().setActive(true);

    frame(true, false, {300, 300});
    // The higher sort order puts this canvas in front, and the panel fills the 1280 x 720 screen,
    // so it covers the control completely.
    engine::UiRect& cover = element(canvas(1), "Panel", {1280, 720}, {0, 0});
    cover.gameObject().add<engine::Image>();
    frame(false, true, {300, 300});
    EXPECT_EQ(heard, "press release press release ") << "a panel drawn over it";
}

TEST_F(HoldControl, ADisabledOrNonInteractableControlStartsNothing) {
    relay->interactable = false;
    frame(true, false, {300, 300});
    relay->interactable = true;
    relay->setEnabled(false);
    frame(true, false, {300, 300});
    // No hold was started, so letting go must not give a release either.
    frame(false, true, {300, 300});
    EXPECT_EQ(heard, "");
}

TEST(KeyRelay, AKeyHeldPressesOnceAndItsReleaseArrives) {
    engine::World world;
    auto& input = world.addService(std::make_unique<engine::Input>());
    auto& relay = world.createObject("Keys").add<engine::KeyRelay>();
    // Differs in case from the "j" pressed below; the two must still match.
    relay.key = "J";
    std::string heard;
    relay.onPress.listeners.push_back([&] { heard += "press "; });
    relay.onRelease.listeners.push_back([&] { heard += "release "; });
    input.pressKey("j");
    world.tick();
    // The key is still down in this second tick, which must not press again.
    world.tick();
    input.releaseKey("j");
    world.tick();
    EXPECT_EQ(heard, "press release ");
    input.pressKey("j");
    world.tick();
    // Switching the relay off in mid-hold releases at once, without another tick.
    relay.setEnabled(false);
    EXPECT_EQ(heard, "press release press release ");
}

}  // namespace
