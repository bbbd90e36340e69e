// The single owner of all advertising: wraps the ad mediation SDK, keeps one ad of each format
// loaded with a shared exponential back-off, forwards paid impressions to analytics and the
// attribution service, shows app-open ads on resume, and runs the goat level's and the runner's
// pending rewards when an interstitial comes on screen. Lives from the first scene on. The SDK's
// account key goes to the SDK only: never to a log line, an event, a report or a screen.
#pragma once

#include <functional>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/reflection.h"
#include "game/ads/screen_anchor_field.h"

namespace game {

using RewardUserDelegate = std::function<void()>;

class AdsMediationManager : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(AdsMediationManager)

    // ---- Deployment settings ----
    std::string AdBannerUnit, AdBannerUnit2, AdMrecUnit, AdInterstitialUnit, AdRewardedUnit,
        AdAppOpenUnit;
    std::string AdSdkKey;  // the SDK's account key: never logged, shown or reported
    std::string MediationPlatform;
    engine::ScreenAnchor _BannerPosition = engine::ScreenAnchor::TopCenter;
    engine::ScreenAnchor _BannerPosition2 = engine::ScreenAnchor::TopCenter;
    engine::ScreenAnchor _MRecPosition = engine::ScreenAnchor::BottomLeft;
    bool isShowBanner = false;

    // ---- State ----
    static engine::Ref<AdsMediationManager> Instance;
    int retryAttempt = 0;  // consecutive failed loads, interstitial and rewarded together
    static RewardUserDelegate NotifyReward;
    static double TimeForAppOpenAds;  // UTC seconds; starts at the minimum

    static void describe(engine::TypeBuilder<AdsMediationManager>& t);

    void onFirstFrame() override;
    void onApplicationPause(bool paused) override;

    // ---- Operations the game calls ----
    void ShowBannerAd();
    void HideBannerAd();
    void InitializeBanner2Ads();
    void ShowBanner2Ad();
    void HideBanner2Ad();
    void ShowMRecAds();
    void HideMRecAds();
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardedAd();
    void ShowRewarded(RewardUserDelegate d);
    void ShowAppOpen();
    bool isDealayCompleteForAppOpenAds();
    void setTime1ForAds();
    void RewardedInterstitialAd();
    // The player agreed on the consent screen: from now on the SDK is told consent is given.
    void DeclareConsent();

    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    // An interstitial was asked to show and has neither come on screen nor failed yet.
    bool InterstitialOnItsWay() const { return interstitialOnItsWay_; }

  private:
    bool interstitialOnItsWay_ = false;
    // ---- Start-up and set-up of each format ----
    void InitialMediation();
    void OnSdkInitialized();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void InitializeInterstitialAds();
    void SubscribeInterstitialHandlers(engine::AdEvents& events);
    void InitializeAppOpenAds();
    void InitializeRewardedAds();
    void LoadAppOpen();

    // ---- SDK event handlers ----
    void OnLoadSucceeded();
    void RetryAfterBackOff(engine::AdFormat format);
    void OnInterstitialDisplayed();
    void OnInterstitialDisplayFailed();
    void OnRewardReceived();
    void OnAdRevenuePaid(const engine::AdInfo& info);
};

}  // namespace game
