// Placeholder until the ad manager lands: it only registers its shared instance.
#include "game/ads/ads_mediation_manager.h"

namespace game {

engine::Ref<AdsMediationManager> AdsMediationManager::Instance;
RewardUserDelegate AdsMediationManager::NotifyReward;
double AdsMediationManager::TimeForAppOpenAds = -1e300;

void AdsMediationManager::describe(engine::TypeBuilder<AdsMediationManager>&) {}
void AdsMediationManager::onFirstFrame() { Instance = this; }
void AdsMediationManager::onApplicationPause(bool) {}
void AdsMediationManager::ShowAppOpen() {}

}  // namespace game
