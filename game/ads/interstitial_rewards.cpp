// The small rewards that wait for an interstitial: paid the moment it comes on screen, not
// when it closes, and dropped when it cannot be shown.
#include "engine/base/log.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/ads/interstitial_listeners.h"
#include "game/goat/game_level_manager.h"

namespace game {

namespace {
constexpr int kMelonsPerInterstitial = 10;
}

void AdsMediationManager::OnInterstitialDisplayed() {
    engine::logDebug("ads: interstitial on screen");
    if (GameLevelManager* level = GameLevelManager::Ins.get()) {
        if (level->FireBool) {
            level->addAmmunition(kMelonsPerInterstitial);
            level->UpdateFireUpdate();
        }
        if (level->HealthBool) level->UpdateHealth();
        if (level->Skiped) level->DelayOfSkip();
        if (level->SceneLoad) level->AfterWatchSceneload();
    }
    InterstitialListeners::notifyDisplayed();
}

void AdsMediationManager::OnInterstitialDisplayFailed() {
    engine::logDebug("ads: interstitial could not be shown");
    GameLevelManager* level = GameLevelManager::Ins.get();
    if (level && level->FireBool) {
        level->Skiped = false;
        level->FireBool = false;
        level->HealthBool = false;
        level->SceneLoad = false;
        return;
    }
    InterstitialListeners::notifyDisplayFailed();
}

}  // namespace game
