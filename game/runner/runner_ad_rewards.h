// The runner's rewarded-video reward types, paid through the ad layer's dispatcher: a shop skin
// unlocked, and runner coins. A reward arriving after the shop is gone only logs a line.
#pragma once

namespace game {

namespace runner_rewards {
inline constexpr const char* kSkinUnlock = "RunnerSkinUnlock";
inline constexpr const char* kCoins = "RunnerCoins";
}  // namespace runner_rewards

void registerRunnerRewards();

}  // namespace game
