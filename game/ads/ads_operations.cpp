// What the rest of the game asks of the ad manager: show and hide the banners and the medium
// rectangle, load and show the full-screen formats. A show without a network or without a ready
// ad silently does nothing.
#include "engine/base/log.h"
#include "engine/runtime/ad_platform.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/common/services.h"

namespace game {

// Showing needs both an SDK object and a reachable network, while HideBannerAd needs only the SDK
// object, so a banner already on screen can still be taken down after the connection drops. The
// second banner and the medium rectangle follow the same split.
void AdsMediationManager::ShowBannerAd() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net || !networkReachable()) return;
    engine::logDebug("ads: showing the banner");
    net->showBanner(AdBannerUnit);
}

void AdsMediationManager::HideBannerAd() {
    if (engine::AdNetwork* net = engine::adNetwork()) {
        engine::logDebug("ads: hiding the banner");
        net->hideBanner(AdBannerUnit);
    }
}

// The unit id ties the three second-banner calls together: the banner is created here under
// AdBannerUnit2, and ShowBanner2Ad and HideBanner2Ad find it by that same id.
void AdsMediationManager::InitializeBanner2Ads() {
    if (engine::AdNetwork* net = engine::adNetwork()) {
        engine::logDebug("ads: creating the second banner");
        net->createBanner(AdBannerUnit2, _BannerPosition2);
    }
}

void AdsMediationManager::ShowBanner2Ad() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net || !networkReachable()) return;
    engine::logDebug("ads: showing the second banner");
    net->showBanner(AdBannerUnit2);
}

void AdsMediationManager::HideBanner2Ad() {
    if (engine::AdNetwork* net = engine::adNetwork()) {
        engine::logDebug("ads: hiding the second banner");
        net->hideBanner(AdBannerUnit2);
    }
}

void AdsMediationManager::ShowMRecAds() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net || !networkReachable()) return;
    engine::logDebug("ads: showing the medium rectangle");
    net->showMRec(AdMrecUnit);
}

// LoadingDelay::onDisable can call this more than once for a single closing, depending on its
// flags, so a repeated hide has to stay acceptable.
void AdsMediationManager::HideMRecAds() {
    if (engine::AdNetwork* net = engine::adNetwork()) {
        engine::logDebug("ads: hiding the medium rectangle");
        net->hideMRec(AdMrecUnit);
    }
}

void AdsMediationManager::LoadInterstitial() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net || !networkReachable()) return;
    engine::logDebug("ads: loading an interstitial");
    net->loadInterstitial(AdInterstitialUnit);
}

void AdsMediationManager::ShowInterstitial() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net || !networkReachable() || !net->isInterstitialReady(AdInterstitialUnit)) return;
    engine::logDebug("ads: showing an interstitial");
    interstitialOnItsWay_ = true;
    net->showInterstitial(AdInterstitialUnit);
}

void AdsMediationManager::LoadRewardedAd() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) return;
    engine::logDebug("ads: loading a rewarded video");
    net->loadRewardedAd(AdRewardedUnit);
}

// NotifyReward is a single static slot, so each accepted show replaces the callback of the one
// before.
void AdsMediationManager::ShowRewarded(RewardUserDelegate d) {
    engine::logDebug("ads: rewarded video asked for");
    engine::AdNetwork* net = engine::adNetwork();
    // Nothing ready: the callback of the last video stays, and this one is never called.
    if (!net || !net->isRewardedAdReady(AdRewardedUnit)) return;
    // Stored before the show, so the new callback is already in place if the SDK reports anything
    // during the call.
    NotifyReward = std::move(d);
    net->showRewardedAd(AdRewardedUnit);
}

void AdsMediationManager::ShowAppOpen() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net || !networkReachable() || !net->isAppOpenAdReady(AdAppOpenUnit)) return;
    engine::logDebug("ads: showing an app-open ad");
    net->showAppOpenAd(AdAppOpenUnit);
}

// Looks at readiness only, not at the network, so true here does not promise that ShowInterstitial
// will show something.
bool AdsMediationManager::IsInterstitialReady() const {
    engine::AdNetwork* net = engine::adNetwork();
    return net && net->isInterstitialReady(AdInterstitialUnit);
}

// Tests the same condition as ShowRewarded, so a caller that gets true and shows at once has its
// callback stored.
bool AdsMediationManager::IsRewardedReady() const {
    engine::AdNetwork* net = engine::adNetwork();
    return net && net->isRewardedAdReady(AdRewardedUnit);
}

}  // namespace game
