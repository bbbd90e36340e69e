// Headless bots: players made of code that see only what a player sees and act only through
// the controls a player has. Their eyes are the picture (where things are drawn on screen,
// projected through the game camera as the window projects them), the interface (the texts
// and rectangles drawn, and what a tap there would land on) and the maps drawn over the
// picture. Their hands are the keyboard (keys by the labels on their caps, turned into key
// names by the window's own key map), the mouse and fingers in window pixels, fed to the game
// through the window's own input function. A bot never reads or writes game state; whether it won
// is for the game's own triggers to say, and for the scenario to expect.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/status.h"
#include "engine/core/world.h"
#include "engine/ui/overlays.h"
#include "window_input.h"

namespace app {

// A text on screen, in window pixels (origin top-left).
struct SeenText {
    std::string text;
    engine::Vec2 min, max;  // its box
    engine::Vec2 center() const { return (min + max) * 0.5f; }
    engine::Vec2 at() const { return center(); }
    bool inWorld = false;  // written in the world (over a thing), not on the interface
    // A tap at its centre lands on a button that would act, or a hold control.
    bool tappable = false;
};

// A thing drawn in the world (an object with a mesh or a sprite), as the camera shows it.
struct SeenThing {
    const engine::GameObject* object = nullptr;
    std::string name;    // the object's name: what the bot takes the shape for
    engine::Vec2 at;     // window pixels of its origin
    float distance = 0;  // from the camera
};

class BotEyes {
  public:
    explicit BotEyes(engine::World& world) : world_(world) {}

    int width() const;  // the screen, in pixels
    int height() const;
    // Where a point of the world is drawn, in window pixels; none when it is behind the camera
    // or off the screen (or there is no camera).
    std::optional<engine::Vec2> onScreen(engine::Vec3 point) const;
    std::optional<engine::Vec2> onScreen(const engine::GameObject& object) const;
    // The same projection without the screen's edges: where a point in front of the camera
    // falls, on the screen or beyond it.
    std::optional<engine::Vec2> projected(engine::Vec3 point) const;
    // The box on the picture (window pixels, origin top-left) round what is drawn of an object
    // and everything under it: its meshes' boxes and its models' rest-pose bounds, or the
    // models alone. None when nothing of it is drawn in front of the camera.
    struct DrawnBox {
        engine::Vec2 min, max;
        float width() const { return max.x - min.x; }
        float height() const { return max.y - min.y; }
    };
    std::optional<DrawnBox> drawnBox(const engine::GameObject& object,
                                     bool modelsOnly = false) const;
    // How far in front of the camera a point is (negative behind); none without a camera.
    std::optional<float> depthOf(engine::Vec3 point) const;

    // Every thing drawn on screen now whose object, or an object above it, has this name
    // (empty: every thing drawn), nearest first.
    std::vector<SeenThing> things(std::string_view name = {}) const;
    std::optional<SeenThing> nearest(std::string_view name) const;

    // Every interface text drawn now, back to front, and the labels written in the world.
    std::vector<SeenText> texts() const;
    // The front-most text that contains `part` (or, exactly, is it; case-sensitive), if one is
    // drawn.
    std::optional<SeenText> findText(std::string_view part, bool exactly = false) const;
    // The maps drawn over the picture, their markers relative to the player at the centre.
    std::vector<engine::MapOverlay> maps() const;

  private:
    engine::World& world_;
};

class BotHands {
  public:
    // A physical key by the label on its cap ("Left Shift", "W", "Space", "F3"); fails when no
    // key is labelled so or the window's key map gives it no name.
    engine::Status hold(std::string_view label);
    engine::Status release(std::string_view label);
    // Down for one frame, then up.
    engine::Status tapKey(std::string_view label);
    void releaseAll();
    bool holding(std::string_view label) const;

    // The left mouse button at a window pixel (origin top-left).
    void pointerDown(engine::Vec2 at);
    void pointerMove(engine::Vec2 at);
    void pointerUp();
    void tap(engine::Vec2 at);  // down this frame, up the next

    // A finger (numbered from 1, as the window numbers them) on the screen at a window pixel;
    // each finger is held, moved and lifted on its own, beside the mouse and the keys.
    void fingerDown(int finger, engine::Vec2 at);
    void fingerMove(int finger, engine::Vec2 at);
    void fingerUp(int finger);
    bool fingerHeld(int finger) const { return fingers_.contains(finger); }

    // Hands what the keys and mouse did since the last frame to the game, as the window does.
    void feed(engine::World& world);

  private:
    static engine::Result<std::string> nameOf(std::string_view label);
    WindowInput pending_;
    std::map<std::string, std::string> held_;  // label -> key name
    std::vector<std::string> releaseNext_;     // labels tapped: up on the next frame
    std::map<int, engine::Vec2> fingers_;      // held fingers and where they are
    bool pointerHeld_ = false, releasePointerNext_ = false;
    bool moved_ = false;  // the hands did something the game has not been handed yet
};

// A bot plays one frame at a time: before each frame it looks and moves its hands.
class Bot {
  public:
    virtual ~Bot() = default;
    virtual void beforeFrame(const BotEyes& eyes, BotHands& hands) = 0;
};

// Bots by name, for the scenario's `bot NAME [ARG...]`. A factory gets the words after the
// name and fails with a message for bad ones.
using BotFactory =
    std::function<engine::Result<std::unique_ptr<Bot>>(const std::vector<std::string>& args)>;
using BotRegistry = std::map<std::string, BotFactory, std::less<>>;

// Every bot there is: headless/bots/all_bots.cpp calls each mode's add...Bots (bots/bots.h).
void addBots(BotRegistry& registry);

}  // namespace app
