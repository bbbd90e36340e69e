// coinReward: a small pile of coin images that pops up, flies to the coin counter and shrinks
// away, each coin a tenth of a second after the one before. The resting layout is taken on the
// first frame, or at the first effect when that comes sooner.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace game {

class coinReward : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(coinReward)

    static engine::Ref<coinReward> instance;
    engine::ObjectRef pileOfCoins;
    std::vector<engine::Vec2> initialPos;
    std::vector<engine::Quat> initialRotation;
    engine::ObjectRef Target;

    static void describe(engine::TypeBuilder<coinReward>& t);
    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;

    void CountCoins();
    // Seconds from the start of the effect to its last coin gone.
    static double effectSeconds(int coins);

  private:
    void recordLayout();
};

}  // namespace game
