// Fingers as the window receives them: SDL's touch events, pushed into the window's own queue,
// polled and fed to a running world the way the player does, onto a hold control and a button
// pressed at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "bridges.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "player/window.h"

namespace {

using engine::Vec2;

constexpr int kW = 640, kH = 360;

class WindowFingers : public ::testing::Test {
  protected:
    void SetUp() override {
        player::WindowOptions options;
        options.width = kW;
        options.height = kH;
        options.visible = false;
        options.resizable = false;
        if (player::Status s = window.open(options); !s)
            GTEST_SKIP() << "no window: " << s.message();
        input = &world.addService(std::make_unique<engine::Input>());
        world.addService(std::make_unique<engine::UiLayout>());

        // A canvas of the window's size: Run held bottom-left, Bite tapped bottom-right.
        engine::GameObject& root = world.createObject("Canvas");
        auto& c = root.add<engine::Canvas>();
        c.referenceWidth = kW;
        c.referenceHeight = kH;
        run = &control(root, "Run", {80, 60}).add<engine::PressRelease>();
        run->onPress.listeners.push_back([this] { heard += "run "; });
        run->onRelease.listeners.push_back([this] { heard += "walk "; });
        control(root, "Bite", {560, 60}).add<engine::Button>().onClick.listeners.push_back([this] {
            heard += "bite ";
        });
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    engine::GameObject& control(engine::GameObject& root, const char* name, Vec2 at) {
        engine::GameObject& o = world.createObject(name, &root);
        auto& r = o.add<engine::UiRect>();
        r.sizeDelta = {120, 80};
        r.anchoredPosition = at - Vec2{kW / 2.0f, kH / 2.0f};
        o.add<engine::Image>();
        return o;
    }

    // A finger event as SDL delivers it: the place in fractions of the window, from the top.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / kW;
        e.tfinger.y = y / kH;
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }
    // SDL's own copy of a finger as the mouse: the window must not count it twice.
    static void touchMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    void frame() {
        const player::InputFrame polled = window.pollEvents();
        app::feedInput(world, polled, kW, kH);
        world.tick();
    }

    player::Window window;
    engine::World world;
    engine::Input* input = nullptr;
    engine::PressRelease* run = nullptr;
    std::string heard;
};

// Window pixels from the top-left: Run's middle is (80, 300), Bite's (560, 300).
TEST_F(WindowFingers, OneThumbHoldsRunWhileTheOtherTapsBite) {
    finger(SDL_FINGERDOWN, 7001, 80, 300);
    touchMouse(SDL_MOUSEBUTTONDOWN, 80, 300);
    frame();
    EXPECT_EQ(heard, "run ");
    finger(SDL_FINGERDOWN, 7002, 560, 300);
    frame();
    finger(SDL_FINGERUP, 7002, 560, 300);
    frame();
    EXPECT_EQ(heard, "run bite ");
    EXPECT_TRUE(run->held()) << "lifting the other thumb does not let go of Run";

    // The first thumb slides off Run: only Run lets go, and its lift taps nothing.
    finger(SDL_FINGERMOTION, 7001, 300, 150);
    frame();
    EXPECT_EQ(heard, "run bite walk ");
    finger(SDL_FINGERUP, 7001, 300, 150);
    touchMouse(SDL_MOUSEBUTTONUP, 300, 150);
    frame();
    EXPECT_EQ(heard, "run bite walk ");
    EXPECT_TRUE(input->pointers().empty());
}

TEST_F(WindowFingers, FingersAreNumberedFromOneAndANumberComesBackOnceLifted) {
    finger(SDL_FINGERDOWN, 9001, 300, 100);
    finger(SDL_FINGERDOWN, 9002, 400, 100);
    player::InputFrame polled = window.pollEvents();
    ASSERT_EQ(polled.touches.size(), 2u);
    EXPECT_EQ(polled.touches[0].finger, 1);
    EXPECT_EQ(polled.touches[1].finger, 2);
    EXPECT_EQ(polled.touches[1].x, 400);
    EXPECT_EQ(polled.touches[1].y, 100);
    finger(SDL_FINGERUP, 9001, 300, 100);
    finger(SDL_FINGERDOWN, 9003, 200, 200);
    polled = window.pollEvents();
    ASSERT_EQ(polled.touches.size(), 2u);
    EXPECT_EQ(polled.touches[1].finger, 1) << "the lifted finger's number is given again";
    EXPECT_FALSE(polled.mouse.pressed(player::MouseButton::Left));
}

}  // namespace
