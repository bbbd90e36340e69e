// The mission triggers that are not checkpoints: melons that roll into the goat (Eat), fall
// zones (Fail), the race finish (FinishLevel4), reward pickups behind a video (GetReward), the
// ramp finish (Rampsucces), the rescue point (Rescue) and the cutscene-end relay (OffCutScene).
// Each reports to the level manager's shared instance.
#pragma once

#include "engine/core/reflection.h"

namespace engine {
class Image;
}

namespace game {

// ---- Eat: a melon the goat bumps into and eats ----
class Eat : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Eat)
    static void describe(engine::TypeBuilder<Eat>& t);
    void onCollisionEnter(const engine::Contact& contact) override;
    void hide();
};

// ---- Fail: a fall zone; slows the game, then the fail panel ----
class Fail : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Fail)
    engine::ObjectRef splash;  // optional: shown where the goat went in, so the wreck shows it
    static void describe(engine::TypeBuilder<Fail>& t);
    void onTriggerEnter(const engine::Contact& contact) override;
    void Failed();
};

// ---- FinishLevel4: the race finish; whoever arrives first decides it ----
class FinishLevel4 : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(FinishLevel4)
    bool Check_Race = false;  // the race is decided
    engine::ObjectRef Goat1, Goat2;
    static void describe(engine::TypeBuilder<FinishLevel4>& t);
    void onTriggerEnter(const engine::Contact& contact) override;
};

// ---- GetReward: a pickup offered behind a rewarded video while the goat stands in it ----
class GetReward : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(GetReward)
    int No = 0;  // the reward number: 0..2 a goat texture, 3 or more an item
    engine::ObjectRef OtherObj;
    static engine::Ref<GetReward> Ins;  // the last reward pickup started
    static void describe(engine::TypeBuilder<GetReward>& t);
    void onFirstFrame() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void onTriggerExit(const engine::Contact& contact) override;
};

// ---- Rampsucces: the end of a ramp course ----
class Rampsucces : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Rampsucces)
    static void describe(engine::TypeBuilder<Rampsucces>& t);
    void onTriggerEnter(const engine::Contact& contact) override;
    void Celebrated();  // 3 s after arrival: effect off, level won
};

// ---- Rescue: the goat picks up the injured goat and carries it ----
class Rescue : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Rescue)
    engine::ObjectRef Destination;  // shown as the rescue target
    engine::ObjectRef InjuredGoat;
    engine::ObjectRef Mdgimage;     // shown on rescue
    float noteSeconds = 4;          // how long Mdgimage stays up; 0 or less: until the level ends
    engine::ObjectRef carriedLook;  // optional: the injured goat's model, stood up when carried
    std::string nextObjective;      // the goal line once the little goat is on the goat's back
    engine::ObjectRef OtherObj;     // the carrying point of the goat that entered
    static void describe(engine::TypeBuilder<Rescue>& t);
    void onTriggerEnter(const engine::Contact& contact) override;

  private:
    engine::Sequence carry();
};

// ---- OffCutScene: relays a cutscene's end to the level manager ----
class OffCutScene : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(OffCutScene)
    static void describe(engine::TypeBuilder<OffCutScene>& t);
    void OffCutS();
    void OnThatObject();
};

}  // namespace game
