#include "game/hunting/hunting_rewards.h"

#include "engine/base/log.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/hunting/charge_buttons.h"
#include "game/hunting/gamemanager_open.h"
#include "game/hunting/try_textures_script.h"
#include "game/hunting/world_zones.h"

namespace game {

void registerHuntingRewards() {
    using namespace hunting_rewards;
    // The handler keeps only the member pointer and looks the manager up when the reward is paid,
    // so it never holds a manager from a world that has gone. With no manager at that moment,
    // nothing is paid.
    auto onManager = [](void (Gamemanager_open::*routine)()) {
        return [routine] {
            if (Gamemanager_open* m = Gamemanager_open::instance.get()) (m->*routine)();
        };
    };
    RewardedVideoAdz::registerReward(kRevive, onManager(&Gamemanager_open::GiveHealth));
    RewardedVideoAdz::registerReward(kFireStone, onManager(&Gamemanager_open::firestonefree));
    RewardedVideoAdz::registerReward(kFrontSpikes, onManager(&Gamemanager_open::frontspikesfree));
    RewardedVideoAdz::registerReward(kPileOfCoins, onManager(&Gamemanager_open::pilecoins));
    RewardedVideoAdz::registerReward(kMoreFrontSpikes, [] {
        if (buttonwaitfrontspikes* b = buttonwaitfrontspikes::instance.get()) b->addattackes();
    });
    RewardedVideoAdz::registerReward(kMoreStoneFire, [] {
        if (buttonwaitstonefire* b = buttonwaitstonefire::instance.get()) b->addattackes();
    });
    RewardedVideoAdz::registerReward(kFreeCash, [] {
        freecash::coins_100();
        if (Gamemanager_open* m = Gamemanager_open::instance.get()) m->ShowCoins();
    });
    RewardedVideoAdz::registerReward(kTrySkin, [] {
        if (TryTexturesScript* station = TryTexturesScript::instacne.get())
            station->ChangeTexture();
    });
}

}  // namespace game
