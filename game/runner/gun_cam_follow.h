// Gun_CamFollow: the runner camera. It follows the squad from a fixed offset, centred on the
// track (x = 0), and after the finish moves to the final view point and turns slowly to a 38°
// pitch. Gun_FinalViewTrigger is the finish-line trigger that switches it there.
#pragma once

#include "engine/core/event.h"
#include "engine/core/reflection.h"

namespace game {

class Gun_CamFollow : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_CamFollow)

    static constexpr float kFinalPitch = 38.0f;
    static constexpr float kTurnRate = 0.5f;  // degrees a second

    engine::ObjectRef target;
    engine::Vec3 ofsset;
    float speed = 6;
    bool is_active = true;
    bool is_final = false;
    engine::ObjectRef final_pos;

    static void describe(engine::TypeBuilder<Gun_CamFollow>& t);
    void onFirstFrame() override;
    void onAfterFrame() override;

    // The final view on (and following off), or back.
    void SetFinal(bool final);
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
