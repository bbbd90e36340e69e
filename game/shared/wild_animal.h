// What every wild animal of the hunting world and the goat's angry herd share: the manager they
// report to, reached through a small interface that the scene's manager registers on its first
// frame (a predator's bite, the death routine's population top-up and coin label), so that the
// animals never include a mode; and the small pieces of their behaviour that are the same in
// each class (the player's attack mode, turning to face a point, the random flight point).
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class AudioSource;
class Slider;
}  // namespace engine

namespace game {

class WildAnimalReports {
  public:
    struct Answers {
        std::function<void(int damage)> bite;   // a predator's bite passed its gate
        std::function<void()> populationTopUp;  // a dying animal asks for a replacement
        std::function<void()> showCoins;        // a dying animal has paid its coins
    };
    static void registerManager(engine::Behaviour& manager, Answers answers);
    // Each returns false (and does nothing) when no live manager answers it.
    static bool bite(int damage);
    static bool populationTopUp();
    static bool showCoins();
};

namespace wild {

// The player's animation "Mode": 1001 while a bite is live, 1002 while a special attack is.
int playerMode(const engine::GameObject* player);
bool playerStrikeLive(const engine::GameObject* player);
// Sets a boolean animation parameter of the object's animator, when it has one.
void setAnimBool(engine::GameObject& animal, const char* name, bool value);
bool animBool(const engine::GameObject& animal, const char* name);
// Turns toward `target` about the vertical axis only (height difference ignored), by spherical
// interpolation with this fraction; 1 or more completes the turn.
void turnToward(engine::GameObject& self, engine::Vec3 target, float fraction);
// Turns the object by the rotation that carries its up direction onto `normal`, on top of its
// current rotation (so it stands square on a slope).
void alignUpTo(engine::GameObject& self, engine::Vec3 normal);
// A random point within `distance` of `from`, snapped to the navigation mesh within `distance`;
// `from` itself when no mesh point is near (the caller's flight then ends where it stands).
engine::Vec3 randomMeshPoint(engine::World& world, engine::Vec3 from, float distance);
// The end of a death, on real time so it runs while the game is paused: the animal's sound, the
// coin image after 2.2 s, the reward, the top-up and the coin label 1.8 s later, and the body
// gone 1.5 s after that. Started by the animal as one of its own sequences.
engine::Sequence payAndRemove(engine::Behaviour& animal, engine::Ref<engine::AudioSource> au,
                              engine::ObjectRef coinImage, int reward);

// What one of the player's hits acts on: the animal's fields of that name.
struct HitTarget {
    const engine::GameObject* player;
    float dis;
    float damageRange;
    int damage;
    bool& applyDamage;  // the damage gate
    engine::Slider* health;
    bool showsNumber = true;  // the landed damage rises above the animal
};
// One of the player's hits, alike for every animal the player can hurt: it lands when the player
// is within damageRange, its bite or special attack is live and the gate is open. The gate then
// shuts for 1.5 s of game time and the health drops by damage. True when that left the health at
// 0 or less: the caller's animal dies.
bool takeHit(engine::Behaviour& animal, HitTarget hit);

}  // namespace wild

}  // namespace game
