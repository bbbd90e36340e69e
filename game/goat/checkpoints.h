// Checkpoints: what the goat touches in a mission, told apart by the trigger's own tag or name:
// coins ("Circle"), grass and melons ("Bush", "MelonPick"), the finish point ("Finish") and the
// fight spots ("Fight"). Each reports to the level manager's shared instance.
#pragma once

#include "engine/core/reflection.h"

namespace game {

class Checkpoints : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Checkpoints)

    engine::ObjectRef otherobj;  // the last object that entered
    static int no;               // the grass spot cursor 0..3, shared, kept while the game runs

    static void describe(engine::TypeBuilder<Checkpoints>& t);

    void onTriggerEnter(const engine::Contact& contact) override;

    void destroy();  // own object off (the pickup's timed call)
    void Active();   // re-arms a pickup
    void Success();  // the finish point's end event

  private:
    void collectCoin();
    void reachFinish(engine::GameObject& goat);
    void wakeFight();
    void eatGrass();
};

}  // namespace game
