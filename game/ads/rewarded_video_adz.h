// The rewarded-video reward dispatcher: screens set a reward type and ask for a video; when the
// player has earned it, the dispatcher grants what the type names (coins, a goat, a goat look,
// a level skip, an animal unlock) and calls back into the screen. It owns no progress of its
// own: every counter it pays lives in the stored settings.
#pragma once

#include <functional>
#include <string>

#include "engine/core/reflection.h"
#include "game/ads/ads_mediation_manager.h"

namespace game {

class RewardedVideoAdz : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(RewardedVideoAdz)

    static engine::Ref<RewardedVideoAdz> Ins;
    engine::Ref<AdsMediationManager> mediation;
    std::string rewardType;           // what the next reward grants
    static int _NumberType;           // the animal that "PlayerUnlock" unlocks
    engine::ObjectRef LoadingPanel;   // a LoadingDelay panel ending in a rewarded video
    engine::ObjectRef Level_Loading;  // made from the resource "Z_Level"

    static void describe(engine::TypeBuilder<RewardedVideoAdz>& t);

    void onCreate() override;

    // What a reward type grants. Each mode registers its own types when it registers its
    // behaviour types ("Coins", "GoatTexture", ...), so the dispatcher knows no mode; registering a
    // type again replaces its grant.
    using RewardGrant = std::function<void()>;
    static void registerReward(const std::string& type, RewardGrant grant);
    static bool knowsReward(const std::string& type);

    // The one way a screen asks for a rewarded video: the scene's dispatcher takes `type` as the
    // reward to grant, then shows a video or opens its loading panel. False, and logged, when
    // the scene has no dispatcher or no mode registered the type.
    static bool request(const std::string& type);

    // ---- The game's entry, and what it grants ----
    void ShowRewardVideoOfTruck();
    void GiveReward();
    // GiveReward on the shared dispatcher, when there is one.
    static void GiveRewardIfPresent();

    // ---- Reward types set by scene buttons ----
    void LevelUnlocByReward(std::string RewardType);
    void TruckAndTrailerReward(std::string truckandtrailer);

    // ---- Reward actions bound to scene buttons ----
    void LevelUnlockByReward();
    void Mode2Unlock();
    void Mode3Unlock();
    void Mode4Unlock();
    void SkipLevelReward();
    void CoinsReward();
    void CashReward();
    void VictoryTotal();
    void SpinReward();
    void ThusandCash();

  private:
    // The ad manager, when there is one and the network is reachable.
    AdsMediationManager* readyManager();
    // Shows a video paying `reward`, or opens the loading panel when none is ready.
    void ShowOrOpenPanel(AdsMediationManager& ads, RewardUserDelegate reward);
};

}  // namespace game
