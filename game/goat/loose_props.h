// Loose pieces of the goat levels: a ball rolled by the input axes (PlayerController), a ball
// the goat can kick (Soccerball) and a power-up that bursts when picked up (PowerUp).
#pragma once

#include "engine/content/content_library.h"
#include "engine/core/reflection.h"

namespace game {

class PlayerController : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(PlayerController)
    float Speed = 10;
    static void describe(engine::TypeBuilder<PlayerController>& t);
    void onFrame() override;
};

class Soccerball : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Soccerball)
    static constexpr int kKickLayer = 20;  // what kicks the ball lives on this layer
    static void describe(engine::TypeBuilder<Soccerball>& t);
    void onFirstFrame() override;
    void onCollisionEnter(const engine::Contact& contact) override;

  private:
    engine::Handle body_;
};

class PowerUp : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(PowerUp)
    engine::TemplateRef pickupEffect;
    static void describe(engine::TypeBuilder<PowerUp>& t);
    void onTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game
