// What a player sees and hears when an attack lands or misses, alike in every mode: a landed hit
// shakes the target's body, raises the damage as a number above it and plays the hit sound; a
// miss puts a whiff in front of the attacker and plays its sound. StrikeMarker marks the animal
// an attack would hit while it is within reach.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace game {

// A number or word that rises from where it was made, then is gone (real time, so it reads
// the same behind a pause).
class FloatingText : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(FloatingText)

    float life = 0.9f;  // seconds
    float rise = 0.8f;  // units a second

    static void describe(engine::TypeBuilder<FloatingText>& t);
    void onFrame() override;

  private:
    float age_ = 0;
};

// A short shake of the object's body (its first child), so a hit shows on the animal itself.
class HitShake : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(HitShake)

    float seconds = 0.3f;
    float amplitude = 0.12f;

    static void describe(engine::TypeBuilder<HitShake>& t);
    void start();
    void onFrame() override;

  private:
    float left_ = 0;
    engine::Vec3 rest_;
    bool shaking_ = false;
};

// An animal's own reach: how near the attacker must be for its strike to land on this animal,
// which is where their drawn bodies touch.
class StrikeReach : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(StrikeReach)

    float reach = 0;

    static void describe(engine::TypeBuilder<StrikeReach>& t);
};

// Shows `marker` under the nearest live object with `tag` within reach of this object (the
// object's own StrikeReach, else `reach`), and hides it when none is: the animal a bite or a
// butt would hit now.
class StrikeMarker : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(StrikeMarker)

    std::string tag = "random";
    float reach = 4;
    engine::ObjectRef marker;

    static void describe(engine::TypeBuilder<StrikeMarker>& t);
    void onFrame() override;
    // The object marked now, if any.
    engine::GameObject* marked() const { return marked_.get(); }

  private:
    engine::ObjectRef marked_;
};

namespace feedback {

inline constexpr const char* kHitSound = "punch";
inline constexpr const char* kWhiffSound = "whoosh";

// A hit of `damage` landed on `target`; the number shows `height` units above its feet.
void hitLanded(engine::GameObject& target, float damage, float height = 2.2f);
// Only the shake, for targets that count their own hits down where the player sees them.
void shake(engine::GameObject& target);
// Where the number goes: just above the target's health bar.
float numberHeight(const engine::Behaviour& healthBar);
// An attack by `attacker` met nothing.
void attackMissed(engine::GameObject& attacker);
// Hits landed since the program started: an attack compares it before and after to tell a
// landed hit from a miss, whatever it struck.
long landedHits();

}  // namespace feedback

}  // namespace game
