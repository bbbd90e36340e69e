// Player input as the game reads it each frame: named keys, the two movement axes and the
// primary pointer (touch or mouse). It owns only that state; the desktop player or a scenario
// script feeds it between frames, and it never reads a device or a window itself. Went-down
// and went-up flags last exactly one frame: they are cleared when the frame ends.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/core/world.h"

namespace engine {

class Input : public Service {
  public:
    // ---- Reading (behaviours) ---------------------------------------------------------------
    // "Horizontal" or "Vertical", -1..1: a script override if set, else the keys (raw -1, 0, 1).
    float axis(std::string_view name) const;
    bool keyDown(std::string_view name) const;  // went down this frame
    bool key(std::string_view name) const;      // held
    bool keyUp(std::string_view name) const;    // went up this frame

    // The primary pointer in screen pixels, origin bottom-left.
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    Vec2 pointerDelta() const { return pointerDelta_; }  // movement during this frame

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // ---- Feeding (player, scripts) ----------------------------------------------------------
    // Key names are those of engine/input/key_names.h, case-insensitive ("Space" and "space"
    // are one key).
    void pressKey(std::string_view name);
    void releaseKey(std::string_view name);
    void setAxisOverride(std::string_view name, float value);  // clamped to -1..1
    void clearAxisOverride(std::string_view name);
    // Whether the axis is held by an override (a scenario, an on-screen stick), not by keys.
    bool axisOverridden(std::string_view name) const { return overrides_.contains(name); }
    void pointerPress(Vec2 position);
    void pointerMove(Vec2 position);
    void pointerRelease();
    void setScreenSize(int width, int height);  // each at least 1

    void frameEnd(World&) override;

  private:
    static std::string normalized(std::string_view name);
    bool asked(const std::set<std::string, std::less<>>& keys, std::string_view name) const;
    float keyAxis(std::string_view negative1, std::string_view negative2,
                  std::string_view positive1, std::string_view positive2) const;

    std::set<std::string, std::less<>> held_, down_, up_;
    std::map<std::string, float, std::less<>> overrides_;
    mutable std::set<std::string, std::less<>> warnedAxes_, warnedKeys_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Vec2 pointerPosition_, pointerDelta_;
    int screenWidth_ = 1280, screenHeight_ = 720;
};

}  // namespace engine
