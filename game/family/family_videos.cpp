#include "game/family/family_videos.h"

#include "engine/base/log.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/common/services.h"
#include "game/family/gamemanager_porani.h"
#include "game/family/main_manager.h"

namespace game {

void requestFamilyVideo(const char* rewardType, engine::GameObject* notice) {
    AdsMediationManager* ads = AdsMediationManager::Instance.get();
    if (ads && networkReachable() && ads->IsRewardedReady() &&
        RewardedVideoAdz::request(rewardType))
        return;
    engine::logInfo("family: no rewarded video ready for \"{}\"", rewardType);
    if (notice) notice->setActive(true);
}

void registerFamilyRewards() {
    RewardedVideoAdz::registerReward(kFamilyCoinsReward, [] {
        // The managers are looked up when the reward is paid, not at registration; the menu comes
        // first, and with neither present nothing is paid.
        if (main_manager* menu = main_manager::instance.get())
            menu->coins_100();
        else if (gamemanager_porani* story = gamemanager_porani::instance.get())
            story->coins_100();
    });
    RewardedVideoAdz::registerReward(kFamilyLevelReward, [] {
        if (main_manager* menu = main_manager::instance.get()) menu->next_level();
    });
}

void timed_hide::describe(engine::TypeBuilder<timed_hide>& t) {
    t.field("seconds", &timed_hide::seconds);
}

void timed_hide::onEnable() {
    // Real time lets the notice disappear even while timeScale is 0.
    invokeRealtime("hide", seconds, [this] { gameObject().setActive(false); });
}

}  // namespace game
