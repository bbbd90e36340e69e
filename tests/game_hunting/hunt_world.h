// A small hunting world built in code: stored settings, physics and input, the world's manager
// with its meter and panels as plain objects, and the player tagged "Animal" with its bite. The
// tests play the animal controller's part by setting the player's "Mode" themselves.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"

namespace engine {
class Animator;
class Rigidbody;
class Slider;
}  // namespace engine

namespace game {
class Attacker_general;
class Gamemanager_open;
class Player_movement_controller_open;
class Runner_general;
class Random_Runner_General;
}  // namespace game

struct HuntWorld {
    std::unique_ptr<engine::World> world;
    game::Gamemanager_open* manager = nullptr;
    engine::GameObject* player = nullptr;
    engine::Animator* playerAnimator = nullptr;
    engine::Rigidbody* playerBody = nullptr;
    game::Player_movement_controller_open* bite = nullptr;
    engine::Slider* meter = nullptr;

    HuntWorld();
    ~HuntWorld();

    engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr);
    // A wild animal at a point, tagged "random", with a health bar child.
    game::Attacker_general& predator(engine::Vec3 at, int damage = 33, int biteDamage = 8);
    game::Runner_general& runner(engine::Vec3 at);
    game::Random_Runner_General& wanderer(engine::Vec3 at);
    float health(const engine::GameObject& animal) const;

    void seconds(double s);
    void frames(int n);
    // A bite as the on-screen control gives it: "Mode" 1001, press, release, and the mode gone
    // again after the attack's half second.
    void biteOnce();
    void setMode(int mode);
};
