// Gun_CamFollow: the runner camera. It follows the squad from a fixed offset, centred on the
// track (x = 0), and after the finish turns slowly to a 38° pitch while it backs off along its
// view so that the squad and the escaping car both stay in the picture until the car's end
// (without a car, it moves to the final view point). Gun_FinalViewTrigger is the finish-line
// trigger that switches it there.
#pragma once

#include "engine/core/event.h"
#include "engine/core/reflection.h"

namespace game {

class Gun_CamFollow : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_CamFollow)

    static constexpr float kFinalPitch = 38.0f;
    static constexpr float kTurnRate = 0.5f;  // degrees a second
    // In the chase: how far inside the picture's edge the squad and the car are kept (a share
    // of the half view angle), the room left round them, and how fast the camera closes in.
    static constexpr float kChaseFill = 0.75f;
    static constexpr float kChaseRoom = 8.0f;
    static constexpr float kChaseRate = 3.0f;  // of the distance left, per second

    engine::ObjectRef target;
    engine::Vec3 ofsset;
    float speed = 6;
    bool is_active = true;
    bool is_final = false;
    engine::ObjectRef final_pos;
    engine::ObjectRef car;  // the car the squad chases after the finish

    static void describe(engine::TypeBuilder<Gun_CamFollow>& t);
    void onFirstFrame() override;
    void onAfterFrame() override;

    // The final view on (and following off), or back.
    void SetFinal(bool final);

  private:
    // Where the camera, looking along its present view, keeps the squad and the car in the
    // picture; false without either.
    bool chaseView(engine::Vec3& at) const;
};

// Runs its calls once when the squad (tag "Player") enters its trigger.
class Gun_FinalViewTrigger : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_FinalViewTrigger)

    engine::Event onSquad;

    static void describe(engine::TypeBuilder<Gun_FinalViewTrigger>& t);
    void onTriggerEnter(const engine::Contact& contact) override;

  private:
    bool done_ = false;
};

}  // namespace game
