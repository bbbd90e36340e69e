#include "game/runner/runner_ad_rewards.h"

#include "engine/base/log.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/runner/gun_manageskin.h"
#include "game/runner/gun_ui_manager.h"

namespace game {

void registerRunnerRewards() {
    RewardedVideoAdz::registerReward(runner_rewards::kSkinUnlock, [] {
        if (Gun_manageskin* shop = Gun_manageskin::instance.get())
            shop->unlockStoredSkin();
        else
            engine::logInfo("runner: a skin-unlock reward came after the shop was gone");
    });
    RewardedVideoAdz::registerReward(runner_rewards::kCoins, [] {
        if (Gun_manageskin* shop = Gun_manageskin::instance.get())
            shop->addVideoCoins();
        else
            engine::logInfo("runner: a coins reward came after the shop was gone");
    });
    RewardedVideoAdz::registerReward(runner_rewards::kLevelSkip, [] {
        if (Gun_UiManager* ui = Gun_UiManager::instance.get())
            ui->GiveReward();
        else
            engine::logInfo("runner: a level-skip reward came after its screen was gone");
    });
}

}  // namespace game
