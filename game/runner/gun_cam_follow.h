// Gun_CamFollow: the runner camera. It follows the squad from a fixed offset, centred on the
// track (x = 0). After the finish it chases: it stays close behind and above the squad and
// pitches so that the squad, low in the picture, and the escaping car, higher up, are both in
// it until the car's end, each as large as the gap between them allows (without a car it turns
// slowly to a 38° pitch and moves to the final view point). Gun_FinalViewTrigger is the
// finish-line trigger that switches it there.
#pragma once

#include "engine/core/event.h"
#include "engine/core/reflection.h"

namespace game {

class Gun_CamFollow : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_CamFollow)

    static constexpr float kFinalPitch = 38.0f;
    static constexpr float kTurnRate = 0.5f;  // degrees a second
    // In the chase: where the camera stays behind and above the squad, how much of the half
    // view angle the squad and the car may use, and how fast the camera follows and turns.
    static constexpr float kChaseBack = 7.0f;
    static constexpr float kChaseHeight = 6.0f;
    static constexpr float kChaseFill = 0.8f;
    static constexpr float kChaseRate = 3.0f;  // of the distance (and the angle) left, per second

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
    // Where the camera stands and how far it looks down (degrees) to keep the squad and the
    // car in the picture; false without either.
    bool chaseView(engine::Vec3& at, float& pitch) const;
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
