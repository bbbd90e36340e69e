// The story's path followers: the parents who lead the cub to the cave (the father waits for a
// cub more than 35 units behind, the mother beyond 45), and the race rivals, who run at a fixed
// speed whatever the player does until their path ends. The cutscene manager switches them off
// and on as whole components; the finish line sets the rivals' speed to 0.
#pragma once

#include "engine/core/reflection.h"
#include "game/family/waypoints.h"

namespace engine {
class Animator;
}

namespace game {

class StoryPathFollower : public engine::Behaviour {
  public:
    engine::Ref<game::waypoints> waypoints;
    float moveSpeed = 0;  // set every frame by the follower
    engine::ObjectRef currentwaypoint;
    engine::ObjectRef player;  // the "Animal", found when created

    template <class T>
    static void describeFollower(engine::TypeBuilder<T>& t) {
        t.field("waypoints", &T::waypoints).required();
        t.field("moveSpeed", &T::moveSpeed);
        t.field("currentwaypoint", &T::currentwaypoint);
        t.field("player", &T::player);
    }

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  protected:
    // Beyond this distance from the player the follower waits (none for the rivals).
    virtual float waitBeyond() const = 0;
    virtual float fixedSpeed() const = 0;

  private:
    engine::Animator* animator() const;
};

// ---- waypoint_mover: the father of story level 2 ----
class waypoint_mover : public StoryPathFollower {
    MENAGERIE_BEHAVIOUR(waypoint_mover)
    static void describe(engine::TypeBuilder<waypoint_mover>& t) { describeFollower(t); }

  protected:
    float waitBeyond() const override { return 35; }
    float fixedSpeed() const override { return 9; }
};

// ---- mother_mover: the mother of story level 2 ----
class mother_mover : public StoryPathFollower {
    MENAGERIE_BEHAVIOUR(mother_mover)
    static void describe(engine::TypeBuilder<mother_mover>& t) { describeFollower(t); }

  protected:
    float waitBeyond() const override { return 45; }
    float fixedSpeed() const override { return 9; }
};

// ---- race_tiger: the rival of the level-4 race ----
class race_tiger : public StoryPathFollower {
    MENAGERIE_BEHAVIOUR(race_tiger)
    static void describe(engine::TypeBuilder<race_tiger>& t) { describeFollower(t); }

  protected:
    float waitBeyond() const override { return -1; }
    float fixedSpeed() const override { return 8.15f; }
};

// ---- tiger_race_9: the two rivals of the level-9 race ----
class tiger_race_9 : public StoryPathFollower {
    MENAGERIE_BEHAVIOUR(tiger_race_9)
    static void describe(engine::TypeBuilder<tiger_race_9>& t) { describeFollower(t); }

  protected:
    float waitBeyond() const override { return -1; }
    float fixedSpeed() const override { return 10.2f; }
};

}  // namespace game
