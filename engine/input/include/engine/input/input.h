// Player input as the game reads it each frame: named keys, the two movement axes, every pointer
// on the screen (each finger and the mouse, by id) and the primary pointer most behaviours read.
// It owns only that state; the desktop player or a scenario script feeds it between frames, and
// it never reads a device or a window itself. Went-down and went-up flags last exactly one
// frame: they are cleared when the frame ends.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/world.h"

namespace engine {

// One finger on the screen, or the mouse. Ids are the feeder's: the mouse is kMousePointer and
// a finger's id may come back for a later finger once it has lifted.
struct Pointer {
    int id = 0;
    bool touch = false;  // a finger, not the mouse
    bool down = false;   // went down this frame
    bool held = false;
    bool up = false;  // went up this frame
    Vec2 position;    // screen pixels, origin bottom-left
    Vec2 delta;       // movement during this frame
    Vec2 pressedAt;   // where it went down
};

// A pointer going down or up, in the order they came within a frame, so a tap that lands and
// lifts between two frames (or a finger that lifts and lands again) is seen whole.
struct PointerEdge {
    int id = 0;
    bool down = false;  // false: it went up
    Vec2 position;
};

class Input : public Service {
  public:
    // ---- Reading (behaviours) ---------------------------------------------------------------
    // "Horizontal" or "Vertical", -1..1: a script override if set, else the keys (raw -1, 0, 1)
    // plus an on-screen stick, clamped.
    float axis(std::string_view name) const;
    bool keyDown(std::string_view name) const;  // went down this frame
    bool key(std::string_view name) const;      // held
    bool keyUp(std::string_view name) const;    // went up this frame

    // The primary pointer in screen pixels, origin bottom-left: the pointer that went down while
    // none was held, until it lifts (a second finger never takes over a held press); while
    // nothing is held it follows the mouse.
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    Vec2 pointerDelta() const { return pointerDelta_; }  // movement during this frame

    // Every pointer held now or lifted this frame, by id, and this frame's edges in order.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;
    const std::vector<PointerEdge>& pointerEdges() const { return edges_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // ---- Feeding (player, scripts) ----------------------------------------------------------
    // Key names are those of engine/input/key_names.h, case-insensitive ("Space" and "space"
    // are one key).
    void pressKey(std::string_view name);
    void releaseKey(std::string_view name);
    void setAxisOverride(std::string_view name, float value);  // clamped to -1..1
    void clearAxisOverride(std::string_view name);
    // An on-screen stick's tilt on the axis, -1..1 (0 lets go): read as keys are, so whatever
    // eases or runs with the keys does the same with the stick.
    void setStickAxis(std::string_view name, float value);
    // Whether the axis is held by an override (a scenario, an on-screen stick), not by keys.
    bool axisOverridden(std::string_view name) const { return overrides_.contains(name); }
    // The mouse (the single pointer of older feeders and scripts).
    void pointerPress(Vec2 position) { pointerPress(kMousePointer, position, false); }
    void pointerMove(Vec2 position) { pointerMove(kMousePointer, position); }
    void pointerRelease() { pointerRelease(kMousePointer); }
    // Any pointer by id; a press of a held id moves it, a move or release of an unheld finger
    // is ignored (the mouse may move unheld).
    void pointerPress(int id, Vec2 position, bool touch);
    void pointerMove(int id, Vec2 position);
    void pointerRelease(int id);
    static constexpr int kMousePointer = 0;
    void setScreenSize(int width, int height);  // each at least 1

    void frameEnd(World&) override;

  private:
    static std::string normalized(std::string_view name);
    bool asked(const std::set<std::string, std::less<>>& keys, std::string_view name) const;
    float keyAxis(std::string_view negative1, std::string_view negative2,
                  std::string_view positive1, std::string_view positive2) const;

    std::set<std::string, std::less<>> held_, down_, up_;
    std::map<std::string, float, std::less<>> overrides_, stick_;
    mutable std::set<std::string, std::less<>> warnedAxes_, warnedKeys_;
    Pointer* find(int id);
    std::vector<Pointer> pointers_;
    std::vector<PointerEdge> edges_;
    int primary_ = -1;  // id of the held primary pointer, -1 when none is held
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Vec2 pointerPosition_, pointerDelta_;
    int screenWidth_ = 1280, screenHeight_ = 720;
};

}  // namespace engine
