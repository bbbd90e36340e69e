// An on-screen stick for walking on a touch screen. A finger landing on the left part of the
// screen, away from every control, puts the stick under the thumb; sliding the thumb tilts it,
// and the tilt drives the input's Horizontal and Vertical axes as the arrow keys do (so whatever
// eases or runs with the keys does the same with the stick). Only fingers take it, one at a
// time; the mouse and the other fingers go on tapping and dragging as before. It is drawn as two
// images of the content's: `base` (anchored at the bottom-left corner of this object's
// rectangle, which should cover the screen) shown only while held, and `knob` inside it.
#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace engine {

struct Pointer;

class Thumbstick : public Behaviour {
    MENAGERIE_BEHAVIOUR(Thumbstick)

    ObjectRef base;            // the ring under the thumb; its width is the stick's full tilt
    ObjectRef knob;            // the thumb's disc, a child of base anchored at its middle
    float screenShare = 0.5f;  // the left part of the screen that takes a finger, 0..1
    float deadZone = 0.12f;    // tilts below this share of full tilt count as none

    static void describe(TypeBuilder<Thumbstick>& t);

    // Whether a finger landing so would be taken by this stick (active, a finger, on the left
    // part, on no control). Asked also by whatever else reads fingers, so each finger has one
    // owner.
    bool takes(const Pointer& pointer) const;
    bool held() const { return finger_ >= 0; }
    Vec2 tilt() const { return tilt_; }  // -1..1 on each axis, length at most 1

    void onFrame() override;
    void onDisable() override { letGo(); }
    void onDestroy() override { letGo(); }

  private:
    void letGo();
    void hide();
    // A screen pixel in the local units of this object's rectangle, from its bottom-left.
    std::optional<Vec2> local(Vec2 screenPoint) const;

    int finger_ = -1;  // the input's id of the finger holding the stick, -1 when none
    Vec2 centre_;      // where the finger landed, local units
    Vec2 tilt_;
};

// Whether any active stick in the world would take this finger.
bool thumbstickTakes(const World& world, const Pointer& pointer);

}  // namespace engine
