/*
 * Turns scripted pointer input into button clicks through whole world frames and counts the
 * callbacks. The layout reads the fixture's pointer on each tick, finds what is topmost at that
 * point, remembers the pressed button and runs its listeners when the release lands on the same
 * one. Some tests skip the frames and ask the layout directly what lies under a point or in which
 * order things are drawn. The last test takes the scripted pointer away so that the input service
 * drives the same path.
 */
#include "fixture.h"

#include "engine/input/input.h"

namespace {

using engine::Vec2;

class Taps : public uitest::UiWorld {
  protected:
    // The layout keeps reading this member through its address, so changing `pointer` before a
    // tick is enough to script that frame.
    Taps() { layout.setPointerSource(&pointer); }

    // A 200 x 100 button centred at `centre` (screen and reference pixels agree at 1280x720).
    engine::Button& button(engine::GameObject& parent, std::string name, Vec2 centre, int* clicks) {
        // Positions count from the middle of the 1280x720 canvas, so a centre of {300, 300}
        // becomes an offset of {-340, -60}, and the button covers x 200 to 400 and y 250 to 350.
        engine::UiRect& r = element(parent, std::move(name), {200, 100}, centre - Vec2{640, 360});
        r.gameObject().add<engine::Image>();
        auto& b = r.gameObject().add<engine::Button>();
        // The listener keeps the raw counter pointer, so the counter has to outlive the button;
        // the tests pass fixture members.
        b.onClick.listeners.push_back([clicks] { ++*clicks; });
        return b;
    }

    void press(Vec2 at) { frame(true, false, at); }
    void release(Vec2 at) { frame(false, true, at); }
    // The state is cleared after the tick as well as before it, so a press or release lasts
    // exactly one frame and a later bare tick sees an idle pointer.
    void frame(bool down, bool up, Vec2 at) {
        pointer = {};
        pointer.down = down;
        pointer.up = up;
        pointer.position = at;
        world.tick();
        pointer = {};
    }

    uitest::ScriptedPointer pointer;
    int playClicks = 0, shopClicks = 0;
};

TEST_F(Taps, PressAndReleaseOnAButtonClicksItOnce) {
    engine::GameObject& ui = canvas();
    button(ui, "Play", {300, 300}, &playClicks);
    button(ui, "Shop", {900, 300}, &shopClicks);

    press({310, 290});
    EXPECT_EQ(playClicks, 0);  // nothing happens until the finger lifts
    release({320, 310});
    // One more idle frame shows that the click is not repeated.
    world.tick();

    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(shopClicks, 0);
}

TEST_F(Taps, ATapWithinOneFrameCounts) {
    button(canvas(), "Play", {300, 300}, &playClicks);
    frame(true, true, {300, 300});
    EXPECT_EQ(playClicks, 1);
}

TEST_F(Taps, ReleasingAnywhereButThePressedButtonDoesNotClick) {
    engine::GameObject& ui = canvas();
    button(ui, "Play", {300, 300}, &playClicks);
    button(ui, "Shop", {900, 300}, &shopClicks);

    press({300, 300});
    release({900, 300});  // slid onto another button
    press({300, 300});
    release({640, 600});  // slid off onto nothing
    press({640, 600});
    release({300, 300});  // went down on nothing

    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(shopClicks, 0);
}

TEST_F(Taps, ANonInteractableButtonNeverRuns) {
    engine::Button& play = button(canvas(), "Play", {300, 300}, &playClicks);
    play.setInteractable(false);

    press({300, 300});
    release({300, 300});
    play.click();
    // The call by name still reports true here; only the click count shows that nothing ran.
    ASSERT_TRUE(play.call("Click"));

    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(play.tint(false), play.disabledColor);
}

TEST_F(Taps, AButtonOnAnInactiveObjectIsNeitherHitNorRun) {
    engine::Button& play = button(canvas(), "Play", {300, 300}, &playClicks);
    play.gameObject().setActive(false);

    EXPECT_EQ(layout.topmostButtonAt({300, 300}), nullptr);
    play.click();
    EXPECT_EQ(playClicks, 0);
}

TEST_F(Taps, TheLaterSiblingIsDrawnOnTopAndTakesThePointer) {
    engine::GameObject& ui = canvas();
    engine::Button& under = button(ui, "Under", {300, 300}, &playClicks);
    engine::Button& over = button(ui, "Over", {350, 300}, &shopClicks);

    // Under covers x 200 to 400 and Over covers 250 to 450, so 330 lies in both, 220 only in
    // Under, and 1000 in neither.
    EXPECT_EQ(layout.topmostButtonAt({330, 300}), &over);
    EXPECT_EQ(layout.topmostButtonAt({220, 300}), &under);
    EXPECT_EQ(layout.topmostButtonAt({1000, 600}), nullptr);
}

TEST_F(Taps, AHigherSortOrderCanvasIsOnTopWhateverTheSceneOrder) {
    engine::GameObject& popup = canvas(5);  // made first, so earlier in scene order
    engine::GameObject& hud = canvas(0);
    engine::Button& high = button(popup, "High", {300, 300}, &playClicks);
    button(hud, "Low", {300, 300}, &shopClicks);

    EXPECT_EQ(layout.topmostButtonAt({300, 300}), &high);
}

TEST_F(Taps, TheDrawOrderIsBackToFrontTheSameWayThePointerSeesIt) {
    engine::GameObject& popup = canvas(5);
    engine::GameObject& hud = canvas(0);
    button(popup, "High", {300, 300}, &playClicks);
    button(hud, "Low", {300, 300}, &shopClicks);
    button(hud, "LowLater", {900, 300}, &shopClicks);
    engine::GameObject& hidden = button(hud, "Hidden", {600, 300}, &shopClicks).gameObject();
    hidden.setActive(false);

    std::vector<std::string> names;
    for (const engine::UiDrawItem& item : layout.drawOrder())
        names.push_back(item.object->name());
    // Canvas 0 comes before canvas 5 although it was made later, siblings keep their creation
    // order, and the inactive button is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Low", "LowLater", "High"}));
}

TEST_F(Taps, AnImageOverAButtonBlocksItUnlessItIsNoRaycastTarget) {
    engine::GameObject& ui = canvas();
    engine::Button& play = button(ui, "Play", {300, 300}, &playClicks);
    engine::UiRect& shade = element(ui, "Shade", {1280, 720});
    auto& image = shade.gameObject().add<engine::Image>();

    // The shade is a later sibling covering the whole canvas, and it has no button, so the search
    // ends there with null instead of falling through to Play.
    EXPECT_EQ(layout.topmostButtonAt({300, 300}), nullptr);
    image.raycastTarget = false;
    EXPECT_EQ(layout.topmostButtonAt({300, 300}), &play);
}

TEST_F(Taps, AnIconInsideAButtonPassesTheTapToIt) {
    engine::Button& play = button(canvas(), "Play", {300, 300}, &playClicks);
    // Unlike the shade, the icon is a child of the button, so a hit on it counts for its parent.
    element(play.gameObject(), "Icon", {40, 40}).gameObject().add<engine::Image>();

    press({300, 300});
    release({300, 300});
    EXPECT_EQ(playClicks, 1);
}

TEST_F(Taps, ADestroyedPressedButtonIsForgotten) {
    engine::Button& play = button(canvas(), "Play", {300, 300}, &playClicks);
    press({300, 300});
    EXPECT_EQ(layout.pressedButton(), &play);
    world.destroy(play.gameObject());
    // The destruction gets a frame to take effect before the release; `play` must not be used from
    // here on.
    world.tick();
    release({300, 300});
    EXPECT_EQ(layout.pressedButton(), nullptr);
    EXPECT_EQ(playClicks, 0);
}

TEST_F(Taps, TheInputServiceDrivesTapsWhenNoPointerIsScripted) {
    layout.setPointerSource(nullptr);
    auto& input = world.addService(std::make_unique<engine::Input>());
    button(canvas(), "Play", {300, 300}, &playClicks);

    input.pointerPress({300, 300});
    world.tick();
    input.pointerRelease();
    world.tick();
    // An extra frame after the release would expose a click that fires twice.
    world.tick();

    EXPECT_EQ(playClicks, 1);
}

}  // namespace
