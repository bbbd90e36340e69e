// What the ad layer pays into the hunting world: every rewarded offer of the world is a reward
// type of the rewarded-video dispatcher, so a video shown at once and one that follows the
// rewarded loading panel pay the same way (through GiveReward by type). Offline nothing plays
// or pays: the dispatcher tests the network first.
#pragma once

namespace game {

namespace hunting_rewards {
inline constexpr const char* kRevive = "HuntingRevive";              // GiveHealth
inline constexpr const char* kFireStone = "HuntingFireStone";        // firestonefree
inline constexpr const char* kFrontSpikes = "HuntingFrontSpikes";    // frontspikesfree
inline constexpr const char* kPileOfCoins = "HuntingPileOfCoins";    // pilecoins
inline constexpr const char* kMoreFrontSpikes = "HuntingAddSpikes";  // the badge: addattackes
inline constexpr const char* kMoreStoneFire = "HuntingAddStone";     // the badge: addattackes
inline constexpr const char* kFreeCash = "HuntingFreeCash";          // coins_100, then ShowCoins
inline constexpr const char* kTrySkin = "HuntingTrySkin";            // ChangeTexture
}  // namespace hunting_rewards

void registerHuntingRewards();

}  // namespace game
