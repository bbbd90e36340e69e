// What the ad layer pays into the goat game: the rewarded videos' reward types, and the small
// rewards that wait for an interstitial (melons, health, a cutscene skip, a mode change), paid
// the moment it comes on screen and dropped when it cannot be shown.
#include "game/goat/goat_ad_rewards.h"

#include "engine/base/log.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/ads/interstitial_listeners.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/common/services.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/goat/game_level_manager.h"
#include "game/goat/goat_mainmenu.h"

namespace game {

namespace {
constexpr int kMelonsPerInterstitial = 10;
constexpr int kCoinsPerVideo = 1000;
}  // namespace

void registerGoatRewards() {
    RewardedVideoAdz::registerReward(goat_rewards::kPlayerUnlock, [] {
        if (GameLevelManager* level = GameLevelManager::Ins.get())
            level->Unlock_AfterWatch(RewardedVideoAdz::_NumberType);
        else
            engine::logWarning("ads: \"PlayerUnlock\" reward with no goat level open");
    });
    RewardedVideoAdz::registerReward(goat_rewards::kCoins, [] {
        addToStoredCounter(keys::Coins, kCoinsPerVideo);
        if (GoatMainmenu* menu = GoatMainmenu::ins.get()) menu->UpdateCoins();
    });
    RewardedVideoAdz::registerReward(goat_rewards::kGoatTexture, [] {
        if (GoatMainmenu* menu = GoatMainmenu::ins.get()) {
            settings().setInt(numberedKey(keys::Goat, GoatMainmenu::Num_Container), 1);
            menu->ShowGoat(GoatMainmenu::Num_Container);
        }
    });
    RewardedVideoAdz::registerReward(goat_rewards::kSkip, [] {
        if (GameLevelManager* level = GameLevelManager::Ins.get()) level->DelayOfSkip();
    });
}

void GameLevelManager::listenToInterstitials() {
    InterstitialListener listener;
    listener.displayed = [self = engine::Ref<GameLevelManager>(this)] {
        GameLevelManager* level = self.get();
        if (!level) return;
        if (level->FireBool) {
            level->addAmmunition(kMelonsPerInterstitial);
            level->UpdateFireUpdate();
        }
        if (level->HealthBool) level->UpdateHealth();
        if (level->Skiped) level->DelayOfSkip();
        if (level->SceneLoad) level->AfterWatchSceneload();
    };
    // Skip is paid for by the interstitial it asked for, when that comes on screen (above).
    // When the loading panel closes and none came, no ad was ready: the intro plays on to its
    // end, and the skip is dropped, so no later interstitial pays it in the middle of play.
    listener.loadingPanelClosed = [self = engine::Ref<GameLevelManager>(this)] {
        GameLevelManager* level = self.get();
        if (!level || !level->Skiped) return;
        const AdsMediationManager* ads = AdsMediationManager::Instance.get();
        if (!ads || !ads->InterstitialOnItsWay()) level->Skiped = false;
    };
    // The interstitial a skip waited for could not be shown: the skip is not paid, the intro
    // plays on, and nothing is left for a later interstitial to pay.
    listener.displayFailed = [self = engine::Ref<GameLevelManager>(this)] {
        if (GameLevelManager* level = self.get()) level->Skiped = false;
    };
    // With melons pending, a failed show drops every pending reward of the level.
    listener.claimsFailure = [self = engine::Ref<GameLevelManager>(this)] {
        GameLevelManager* level = self.get();
        if (!level || !level->FireBool) return false;
        level->Skiped = false;
        level->FireBool = false;
        level->HealthBool = false;
        level->SceneLoad = false;
        return true;
    };
    InterstitialListeners::add(*this, std::move(listener));
}

}  // namespace game
