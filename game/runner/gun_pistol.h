// A squad member's gun (Gun_Pistol), firing forward at random short intervals while the run is
// on and the member is shown, and its bullet (Gun_Bullet), which lives 1.2 s and hits the first
// target it meets by that target's tag: once, even where two colliders meet it together.
#pragma once

#include "engine/content/content_library.h"
#include "engine/core/reflection.h"

namespace game {

class Gun_Player;

class Gun_Pistol : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_Pistol)

    static constexpr float kShortest = 0.1f, kLongest = 0.4f;

    engine::ObjectRef pos_bullet;
    float speed_bullet = 80;
    engine::TemplateRef bullet_pref;
    engine::ObjectRef WaterMelonGun;
    engine::Ref<Gun_Player> pl;
    float counter = 0;
    float cnt = 0;
    bool active = true;

    static void describe(engine::TypeBuilder<Gun_Pistol>& t);
    void onFirstFrame() override;
    void onFrame() override;
};

class Gun_Bullet : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_Bullet)

    static constexpr double kLifetime = 1.2;

    static void describe(engine::TypeBuilder<Gun_Bullet>& t);
    void onFirstFrame() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    // True the first time only: the one hit this bullet makes. The bullet is gone at the end of
    // the frame.
    bool spend();
    bool spent() const { return spent_; }

  private:
    bool spent_ = false;
};

}  // namespace game
