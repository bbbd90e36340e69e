// The goat game's rewarded-video reward types, registered with the ad layer's dispatcher.
#pragma once

namespace game {

namespace goat_rewards {
inline constexpr const char* kPlayerUnlock = "PlayerUnlock";  // an animal or look of the level
inline constexpr const char* kCoins = "Coins";                // coins of the main menu
inline constexpr const char* kGoatTexture = "GoatTexture";    // a goat look of the main menu
inline constexpr const char* kSkip = "Skip";                  // a level's intro skipped
}  // namespace goat_rewards

void registerGoatRewards();

}  // namespace game
