// The family modes' rewarded-video offers: the coins of the menu and the win panel, and the
// menu's next-level offer. A video plays through the ad layer's dispatcher and pays through the
// reward types registered here; with no video ready a short notice shows and nothing is paid.
#pragma once

#include "engine/core/reflection.h"

namespace game {

inline constexpr const char* kFamilyCoinsReward = "FamilyCoins";
inline constexpr const char* kFamilyLevelReward = "FamilyLevel";

// Plays a rewarded video paying `rewardType`, or shows `notice` when none is ready.
void requestFamilyVideo(const char* rewardType, engine::GameObject* notice);

// Registers the family reward types with the dispatcher.
void registerFamilyRewards();

// ---- timed_hide: hides its object a while after it shows (notices, pictures) ----
class timed_hide : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(timed_hide)
    float seconds = 2;  // real time

    static void describe(engine::TypeBuilder<timed_hide>& t);
    void onEnable() override;
};

}  // namespace game
