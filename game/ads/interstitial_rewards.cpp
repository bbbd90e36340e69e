// The small rewards that wait for an interstitial are the screens' own: each screen that sets a
// pending flag listens through InterstitialListeners and pays the moment the ad comes on screen,
// or drops the flag when it cannot be shown.
#include "engine/base/log.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/ads/interstitial_listeners.h"

namespace game {

void AdsMediationManager::OnInterstitialDisplayed() {
    engine::logDebug("ads: interstitial on screen");
    interstitialOnItsWay_ = false;
    InterstitialListeners::notifyDisplayed();
}

void AdsMediationManager::OnInterstitialDisplayFailed() {
    engine::logDebug("ads: interstitial could not be shown");
    interstitialOnItsWay_ = false;
    InterstitialListeners::notifyDisplayFailed();
}

}  // namespace game
