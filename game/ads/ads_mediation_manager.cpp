// Start-up of the ad manager: SDK initialisation and the set-up of each ad format.
#include "game/ads/ads_mediation_manager.h"

#include "engine/base/log.h"
#include "engine/runtime/ad_platform.h"
#include "game/ads/sdk_handlers.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"

namespace game {

using engine::AdFormat;
using engine::AdInfo;

// The one live manager. onFirstFrame sets it, and tests it to tell a duplicate from a first start.
engine::Ref<AdsMediationManager> AdsMediationManager::Instance;
// Run by OnRewardReceived when a reward arrives; while it is empty, nothing is paid out.
RewardUserDelegate AdsMediationManager::NotifyReward;
// Clock seconds from which the app-open spacing is measured. On resume more than 30 seconds must
// have passed: from 100, a clock of 130 is refused, while 131 passes and restarts the count.
double AdsMediationManager::TimeForAppOpenAds = kMinimumUtcTime;

void AdsMediationManager::describe(engine::TypeBuilder<AdsMediationManager>& t) {
    t.field("AdBannerUnit", &AdsMediationManager::AdBannerUnit);
    t.field("AdBannerUnit2", &AdsMediationManager::AdBannerUnit2);
    t.field("AdMrecUnit", &AdsMediationManager::AdMrecUnit);
    t.field("AdInterstitialUnit", &AdsMediationManager::AdInterstitialUnit);
    t.field("AdRewardedUnit", &AdsMediationManager::AdRewardedUnit);
    t.field("AdAppOpenUnit", &AdsMediationManager::AdAppOpenUnit);
    t.field("AdSdkKey", &AdsMediationManager::AdSdkKey);
    t.field("MediationPlatform", &AdsMediationManager::MediationPlatform);
    t.field("_BannerPosition", &AdsMediationManager::_BannerPosition);
    t.field("_BannerPosition2", &AdsMediationManager::_BannerPosition2);
    t.field("_MRecPosition", &AdsMediationManager::_MRecPosition);
    t.field("isShowBanner", &AdsMediationManager::isShowBanner);
    t.field("retryAttempt", &AdsMediationManager::retryAttempt);
    t.staticField("Instance", &AdsMediationManager::Instance);
    t.operation("ShowBannerAd", &AdsMediationManager::ShowBannerAd);
    t.operation("HideBannerAd", &AdsMediationManager::HideBannerAd);
    t.operation("InitializeBanner2Ads", &AdsMediationManager::InitializeBanner2Ads);
    t.operation("ShowBanner2Ad", &AdsMediationManager::ShowBanner2Ad);
    t.operation("HideBanner2Ad", &AdsMediationManager::HideBanner2Ad);
    t.operation("ShowMRecAds", &AdsMediationManager::ShowMRecAds);
    t.operation("HideMRecAds", &AdsMediationManager::HideMRecAds);
    t.operation("LoadInterstitial", &AdsMediationManager::LoadInterstitial);
    t.operation("ShowInterstitial", &AdsMediationManager::ShowInterstitial);
    t.operation("LoadRewardedAd", &AdsMediationManager::LoadRewardedAd);
    t.operation("ShowAppOpen", &AdsMediationManager::ShowAppOpen);
    t.operation("setTime1ForAds", &AdsMediationManager::setTime1ForAds);
    t.operation("RewardedInterstitialAd", &AdsMediationManager::RewardedInterstitialAd);
    t.operation("DeclareConsent", &AdsMediationManager::DeclareConsent);
}

// Settles which manager survives, then starts the SDK, then sets up the formats. The order
// matters: consent and the key have to reach the SDK before the formats ask it for ads.
void AdsMediationManager::onFirstFrame() {
    if (AdsMediationManager* other = Instance.get(); other && other != this) {
        // A second manager would initialise the SDK again and double every handler.
        engine::logWarning("ads: a second ad manager on {} removes itself", gameObject().path());
        world().destroy(gameObject());
        // Leaving here keeps the duplicate from reaching the set-up below or replacing Instance.
        return;
    }
    if (!Instance) {
        // A new run of the app: the shared values start over as they do at launch.
        NotifyReward = nullptr;
        TimeForAppOpenAds = kMinimumUtcTime;
    }
    // The SDK handlers call into this object, so it has to outlive the scene it started in.
    world().keepAcrossScenes(gameObject());
    Instance = this;

    InitialMediation();
    if (networkReachable()) {
        InitializeBannerAds();
        InitializeMRecAds();
        InitializeInterstitialAds();
        InitializeAppOpenAds();
    } else {
        engine::logInfo("ads: no network at start; only rewarded videos are set up this run");
    }
    // Outside the network test, so the rewarded handlers are attached offline too, and a reported
    // load failure then leads to RetryAfterBackOff, which asks again.
    InitializeRewardedAds();
    if (isShowBanner) ShowBannerAd();
}

void AdsMediationManager::InitialMediation() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) {
        engine::logWarning("ads: no ad network in this run; ads stay off");
        return;
    }
    // Only a consent the player gave on the consent screen is declared; until then the SDK
    // starts with none, and DeclareConsent tells it once the player agrees.
    net->setHasUserConsent(settings().getInt(keys::ConsentAd) != 0);
    engine::logDebug("ads: initialising the mediation SDK");
    // Subscribed before initialize(), or an event raised during that call would be missed.
    net->initializedEvent().subscribe(alive(this, &AdsMediationManager::OnSdkInitialized));
    net->setSdkKey(AdSdkKey);
    net->initialize();
}

// Informs the SDK only; the stored consent value, which InitialMediation reads at the next start,
// is not written here.
void AdsMediationManager::DeclareConsent() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) return;
    engine::logInfo("ads: the player consented; declaring it to the SDK");
    net->setHasUserConsent(true);
}

void AdsMediationManager::OnSdkInitialized() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) return;
    engine::logInfo("InitSuccess");
    // Each hide asks for the next ad a second time from now on.
    net->interstitialEvents().hidden.subscribe(
        alive<const AdInfo&>(this, &AdsMediationManager::LoadInterstitial));
    net->rewardedEvents().hidden.subscribe(
        alive<const AdInfo&>(this, &AdsMediationManager::LoadRewardedAd));
    // One callback serves five formats; OnAdRevenuePaid tells them apart by info.format when it
    // builds its reports.
    auto revenue = aliveWith<const AdInfo&>(this, &AdsMediationManager::OnAdRevenuePaid);
    net->rewardedEvents().revenuePaid.subscribe(revenue);
    net->bannerEvents().revenuePaid.subscribe(revenue);
    net->mrecEvents().revenuePaid.subscribe(revenue);
    net->interstitialEvents().revenuePaid.subscribe(revenue);
    net->appOpenEvents().revenuePaid.subscribe(revenue);
}

void AdsMediationManager::InitializeBannerAds() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) return;
    engine::logDebug("ads: creating the banner");
    // The banner has to exist before its parameter can be set, and the parameter goes in before
    // the first show.
    net->createBanner(AdBannerUnit, _BannerPosition);
    net->setBannerExtraParameter(AdBannerUnit, "adaptive_banner", "true");
    if (isShowBanner) net->showBanner(AdBannerUnit);
}

void AdsMediationManager::InitializeMRecAds() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) return;
    engine::logDebug("ads: creating the medium rectangle");
    // Only creates the rectangle; no show call is made here, whatever isShowBanner says.
    net->createMRec(AdMrecUnit, _MRecPosition);
}

void AdsMediationManager::InitializeInterstitialAds() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) return;
    engine::logDebug("ads: setting up interstitials");
    // Handlers go on before the first load so that its outcome, however early, reaches them.
    SubscribeInterstitialHandlers(net->interstitialEvents());
    LoadInterstitial();
}

// Keeps interstitials in supply: a finished load resets the retry count, a failed one schedules
// another try, and hiding an ad asks for the next.
void AdsMediationManager::SubscribeInterstitialHandlers(engine::AdEvents& ev) {
    ev.loaded.subscribe(alive<const AdInfo&>(this, &AdsMediationManager::OnLoadSucceeded));
    // The handler holds a Ref and checks it on firing, so a destroyed manager is skipped.
    // RetryAfterBackOff waits 2 s after the first failure, 4 s after the second and 64 s from the
    // sixth on. retryAttempt is shared with rewarded videos, so failures of both formats add up
    // and a success of either resets it.
    ev.loadFailed.subscribe([self = engine::Ref<AdsMediationManager>(this)](
                                const std::string&, const engine::AdError&) {
        if (auto* m = self.get()) m->RetryAfterBackOff(AdFormat::Interstitial);
    });
    ev.displayed.subscribe(
        alive<const AdInfo&>(this, &AdsMediationManager::OnInterstitialDisplayed));
    ev.clicked.subscribe([](const AdInfo&) {});
    ev.hidden.subscribe(alive<const AdInfo&>(this, &AdsMediationManager::LoadInterstitial));
    ev.displayFailed.subscribe(alive<const AdInfo&, const engine::AdError&>(
        this, &AdsMediationManager::OnInterstitialDisplayFailed));
}

void AdsMediationManager::InitializeAppOpenAds() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) return;
    engine::logDebug("ads: setting up app-open ads");
    engine::AdEvents& ev = net->appOpenEvents();
    ev.loaded.subscribe([](const AdInfo&) {});
    ev.clicked.subscribe([](const AdInfo&) {});
    // Hiding one app-open ad asks for the next, so that one can be ready for a later resume.
    ev.hidden.subscribe(alive<const AdInfo&>(this, &AdsMediationManager::LoadAppOpen));
    LoadAppOpen();
}

// Builds the same load, retry and reload cycle as for interstitials, and adds the payout.
void AdsMediationManager::InitializeRewardedAds() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) return;
    engine::logDebug("ads: setting up rewarded videos");
    engine::RewardedAdEvents& ev = net->rewardedEvents();
    ev.loaded.subscribe(alive<const AdInfo&>(this, &AdsMediationManager::OnLoadSucceeded));
    ev.loadFailed.subscribe([self = engine::Ref<AdsMediationManager>(this)](
                                const std::string&, const engine::AdError&) {
        if (auto* m = self.get()) m->RetryAfterBackOff(AdFormat::Rewarded);
    });
    ev.displayed.subscribe([](const AdInfo&) {});
    ev.clicked.subscribe([](const AdInfo&) {});
    ev.revenuePaid.subscribe([](const AdInfo&) {});
    ev.hidden.subscribe(alive<const AdInfo&>(this, &AdsMediationManager::LoadRewardedAd));
    // A video that failed to display is replaced at once, without the back-off used for failed
    // loads.
    ev.displayFailed.subscribe(
        alive<const AdInfo&, const engine::AdError&>(this, &AdsMediationManager::LoadRewardedAd));
    // The payout hangs on this event and not on hidden, so closing a video earns nothing by
    // itself.
    ev.rewardReceived.subscribe(alive<const AdInfo&, const engine::AdReward&>(
        this, &AdsMediationManager::OnRewardReceived));
    LoadRewardedAd();
}

// Runs at start and again after an app-open ad is hidden, possibly much later, so the network is
// tested on every call.
void AdsMediationManager::LoadAppOpen() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net || !networkReachable()) return;
    engine::logDebug("ads: loading an app-open ad");
    net->loadAppOpenAd(AdAppOpenUnit);
}

void AdsMediationManager::RewardedInterstitialAd() {
    engine::AdNetwork* net = engine::adNetwork();
    if (!net) return;
    // The interstitial handlers once more; the network has no rewarded-interstitial format, so
    // its "loaded" handler (which would do nothing) has nothing to attach to.
    engine::logDebug("ads: registering the interstitial handlers again");
    SubscribeInterstitialHandlers(net->interstitialEvents());
}

}  // namespace game
