/*
 * Registers the ad behaviours with the reflection system and gives RunReset a callback that puts
 * their static state back to its starting values.
 */
#include "engine/core/reflection.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/ads/loading_delay.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/ads/sdk_handlers.h"
#include "game/ads/show_medium_rectangle.h"
#include "game/common/run_reset.h"

namespace game {

void registerAdsTypes() {
    engine::TypeInfo::of<AdsMediationManager>();
    engine::TypeInfo::of<LoadingDelay>();
    engine::TypeInfo::of<RewardedVideoAdz>();
    engine::TypeInfo::of<ShowMediumRectangle>();
    RunReset::add("AdsMediationManager", [] {
        AdsMediationManager::Instance = {};
        // Clearing the callback also releases whatever it captured, so no old reward can be paid
        // through it.
        AdsMediationManager::NotifyReward = nullptr;
        AdsMediationManager::TimeForAppOpenAds = kMinimumUtcTime;
        LoadingDelay::Ins = {};
        RewardedVideoAdz::Ins = {};
        RewardedVideoAdz::_NumberType = 0;
    });
}

}  // namespace game
