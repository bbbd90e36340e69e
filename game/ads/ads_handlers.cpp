// The ad manager's answers to SDK events: the shared load back-off, the rewarded payout, the
// paid-impression reports and the app-open timing on resume.
#include "engine/base/log.h"
#include "engine/runtime/ad_platform.h"
#include "engine/runtime/analytics_service.h"
#include "game/ads/ads_mediation_manager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int kLongestBackOffPower = 6;  // the delay stops growing at 64 s
constexpr double kAppOpenSpacingSeconds = 30;
}  // namespace

void AdsMediationManager::OnLoadSucceeded() {
    retryAttempt = 0;
}

void AdsMediationManager::RetryAfterBackOff(engine::AdFormat format) {
    ++retryAttempt;
    const double delay = std::pow(2.0, std::min(kLongestBackOffPower, retryAttempt));
    const bool interstitial = format == engine::AdFormat::Interstitial;
    engine::logDebug("ads: {} failed to load; retry {} in {} s",
                     interstitial ? "interstitial" : "rewarded video", retryAttempt, delay);
    // Real time: a paused game must not stop ads from coming back.
    if (interstitial)
        invokeRealtime("LoadInterstitial", delay, [this] { LoadInterstitial(); });
    else
        invokeRealtime("LoadRewardedAd", delay, [this] { LoadRewardedAd(); });
}

void AdsMediationManager::OnRewardReceived() {
    engine::logInfo("Reward should give to user ");
    // Copied first: the callback may start another video and replace the stored one.
    if (RewardUserDelegate reward = NotifyReward) reward();
}

void AdsMediationManager::OnAdRevenuePaid(const engine::AdInfo& info) {
    const std::string format = engine::adFormatName(info.format);
    if (engine::EventLog* events = engine::eventLog())
        events->log("ad_impression", {{"ad_platform", MediationPlatform},
                                      {"ad_source", info.networkName},
                                      {"ad_unit_name", info.adUnitIdentifier},
                                      {"ad_format", format},
                                      {"value", info.revenue},
                                      {"currency", std::string("USD")}});
    if (engine::AttributionLog* attribution = engine::attributionLog())
        attribution->reportAdRevenue(info.networkName, MediationPlatform, info.revenue, "USD",
                                     {{"ad_unit", info.adUnitIdentifier}, {"ad_type", format}});
}

void AdsMediationManager::onApplicationPause(bool paused) {
    if (!paused && isDealayCompleteForAppOpenAds()) ShowAppOpen();
}

bool AdsMediationManager::isDealayCompleteForAppOpenAds() {
    engine::UtcClock* clock = engine::utcClock();
    if (!clock) return false;
    if (clock->nowSeconds() - TimeForAppOpenAds > kAppOpenSpacingSeconds) {
        setTime1ForAds();
        return true;
    }
    return false;
}

void AdsMediationManager::setTime1ForAds() {
    if (engine::UtcClock* clock = engine::utcClock()) TimeForAppOpenAds = clock->nowSeconds();
}

}  // namespace game
