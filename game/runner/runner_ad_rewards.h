// The runner's rewarded-video reward types, paid through the ad layer's dispatcher: a shop skin
// unlocked, runner coins, and a level skipped from the result panels. A reward arriving after its
// screen is gone only logs a line.
#pragma once

namespace game {

namespace runner_rewards {
inline constexpr const char* kSkinUnlock = "RunnerSkinUnlock";
inline constexpr const char* kCoins = "RunnerCoins";
inline constexpr const char* kLevelSkip = "RunnerLevelSkip";
}  // namespace runner_rewards

void registerRunnerRewards();

}  // namespace game
