// What the squad shoots that does not block it: enemies that burst into coins (+5 runner coins
// each), the boss closing every fifth level start (100 to 199 hits, deadly to touch while alive)
// and the escaping car after the finish, which loses its parts to the last hits and ends the run
// with a win when it explodes or gets away.
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/reflection.h"
#include "engine/physics_components/physics_components.h"
#include "engine/ui/widgets.h"

namespace game {

class Gun_Enemy : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_Enemy)

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::CapsuleCollider> cl;
    bool active = false;
    engine::ObjectRef enemy1;  // standing
    engine::ObjectRef enemy2;  // knocked down
    std::vector<engine::Ref<engine::Rigidbody>> money;

    static void describe(engine::TypeBuilder<Gun_Enemy>& t);
    void onFirstFrame() override;

    void enemy_death();
    void money_explosion();
};

class Gun_DevilEnemy : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_DevilEnemy)

    static constexpr int kFewestHits = 100, kMostHits = 199;

    engine::Ref<engine::Rigidbody> rb;
    bool active = false;
    int number = 1;
    engine::Ref<engine::WorldText> text;
    engine::Ref<engine::Animator> anim;

    static void describe(engine::TypeBuilder<Gun_DevilEnemy>& t);
    void onFirstFrame() override;

    void enemy_death();

  private:
    // A hit that leaves the boss standing shows as its hurt state.
    void flinch();
};

class Gun_Car : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_Car)

    static constexpr int kFewestHits = 140, kMostHits = 219;

    std::vector<engine::Ref<engine::Rigidbody>> money;
    std::vector<engine::Ref<engine::Rigidbody>> car_parts;
    int number = 1;
    engine::Ref<engine::Animator> anim;
    float speed = 14;
    bool active = false;
    engine::ObjectRef pos;
    engine::Ref<engine::WorldText> text;

    static void describe(engine::TypeBuilder<Gun_Car>& t);
    void onFirstFrame() override;
    void onFrame() override;

    void decrease_car();

  private:
    void showNumber();
    void stopSquadAndWin();
};

}  // namespace game
