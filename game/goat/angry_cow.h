// Attacker_general, as the goat missions use it: an angry cow that, once enabled, walks at the
// goat and butts it every `hitInterval` seconds while in reach, each hit costing `damage` health
// through the level manager. Disabled it stands still.
#pragma once

#include "engine/core/reflection.h"

namespace game {

class Attacker_general : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Attacker_general)

    float speed = 2.5f;        // metres a second while chasing
    float attackRange = 1.8f;  // reach of a butt
    float hitInterval = 1.5f;  // seconds between hits
    float damage = 0.1f;       // health a hit costs (full health is 1)
    engine::ObjectRef target;  // the goat: found by the tag "Animal" when empty

    static void describe(engine::TypeBuilder<Attacker_general>& t);
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

  private:
    void setAnimation(const char* name, bool on);
    double nextHit_ = 0;
};

}  // namespace game
