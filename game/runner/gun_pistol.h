// A squad member's gun (Gun_Pistol), firing forward at random short intervals while the run is
// on and the member is shown (each shot a timed call, loaded the frame after the last went), and
// its bullet (Gun_Bullet), which lives 1.2 s and hits the first target it meets by that target's
// tag: once, even where two colliders meet it together. Spent bullets are parked out of sight and
// fired again rather than destroyed and made anew (a squad fires about 160 a second); a bullet
// fired again starts as a fresh one: unspent, with its full lifetime.
#pragma once

#include <string>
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
    float counter = 0;  // the current firing interval, seconds
    bool active = true;

    static void describe(engine::TypeBuilder<Gun_Pistol>& t);
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void shoot();
};

class Gun_Bullet : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_Bullet)

    static constexpr double kLifetime = 1.2;

    static void describe(engine::TypeBuilder<Gun_Bullet>& t);
    void onFirstFrame() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    // A bullet of `look` at the muzzle, sent forward: a parked one when there is one.
    static Gun_Bullet* fire(const engine::TemplateRef& look, engine::Vec3 at, engine::Quat turn,
                            float impulse);
    // True the first time only: the one hit this bullet makes. The bullet is gone from then on.
    bool spend();
    bool spent() const { return spent_; }
    // In flight: fired and not yet gone.
    bool flying() const { return armed_ && !parked_; }
    // Ends the bullet's flight (its lifetime, a hit, the end of the run).
    void retire();
    // Every bullet in flight, ended.
    static void retireAll();
    // Forgets the parked bullets (a new run of the app).
    static void clearPark();

  private:
    void arm();
    bool spent_ = false;
    bool armed_ = false;
    bool parked_ = false;
    std::string look_;
};

}  // namespace game
