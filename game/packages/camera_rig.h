// CameraRig: keeps its camera object behind and above a target, turning with the target's
// heading (not its tilt) and easing after it, then looking at a point just above the target.
// Runs after the frame so it sees where the target ended up. It moves its own object only.
#pragma once

#include "engine/core/reflection.h"

namespace game {

class CameraRig : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(CameraRig)

    engine::ObjectRef target;
    engine::Vec3 offset{0, 3, -6};     // in the target's heading frame: up 3, back 6
    engine::Vec3 lookOffset{0, 1, 0};  // the point looked at, above the target's origin
    float smoothTime = 0.15f;          // about the seconds it takes to catch up; 0 snaps

    static void describe(engine::TypeBuilder<CameraRig>& t);

    void onFirstFrame() override;
    void onAfterFrame() override;

    // Straight to the resting place, as after a teleport or a cut.
    void SnapNow();

    // Where the camera rests for the target's current place and heading.
    engine::Vec3 restingPosition() const;

  private:
    void lookAtTarget();
    engine::Vec3 velocity_;
};

}  // namespace game
