// The runner's blocking obstacles: barrels and walls with a hit counter. Each bullet hit lowers
// it by one; the last hit breaks the obstacle apart (sound, pieces thrown, pieces gone soon
// after) and its blocking part is gone. A broken obstacle ignores every later hit.
#pragma once

#include <vector>

#include "engine/core/reflection.h"
#include "engine/graphics/material.h"
#include "engine/ui/widgets.h"

namespace game {

// What barrels and walls share: the counter, its label and the break.
class Gun_Obstacle : public engine::Behaviour {
  public:
    static constexpr int kFewestHits = 10, kMostHits = 99;

    engine::ObjectRef obstacle;
    engine::Ref<engine::WorldText> text;
    int number = 1;

    bool broken() const { return broken_; }

  protected:
    // One hit: true when it broke the obstacle.
    bool takeHit();
    void drawNumber();
    void showNumber();
    bool broken_ = false;
};

class Gun_BarrellObstacle : public Gun_Obstacle {
    MENAGERIE_BEHAVIOUR(Gun_BarrellObstacle)

    std::vector<engine::ObjectRef> barrell_parts;
    std::vector<engine::MaterialRef> mats;

    static void describe(engine::TypeBuilder<Gun_BarrellObstacle>& t);
    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    void generate_barrell();
    void decrease_barrell();
};

class Gun_WallObstacle : public Gun_Obstacle {
    MENAGERIE_BEHAVIOUR(Gun_WallObstacle)

    std::vector<engine::ObjectRef> wall_parts;

    static void describe(engine::TypeBuilder<Gun_WallObstacle>& t);
    void onFirstFrame() override;
    void onFrame() override;

    void generate_wall();
    void decrease_wall();
};

}  // namespace game
