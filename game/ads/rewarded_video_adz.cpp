#include "game/ads/rewarded_video_adz.h"

#include <map>

#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "game/common/services.h"
#include "game/common/store_notice.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"

namespace game {

engine::Ref<RewardedVideoAdz> RewardedVideoAdz::Ins;
int RewardedVideoAdz::_NumberType = 0;

namespace {

// What the scene-button videos pay.
constexpr int kCoinAmountPerVideo = 100;
constexpr int kThousandCash = 1000;

// A function-local static is built on first use, so modes can register grants without depending on
// the initialisation order of source files.
std::map<std::string, RewardedVideoAdz::RewardGrant>& grants() {
    static std::map<std::string, RewardedVideoAdz::RewardGrant> all;
    return all;
}

}  // namespace

void RewardedVideoAdz::registerReward(const std::string& type, RewardGrant grant) {
    grants()[type] = std::move(grant);
}

bool RewardedVideoAdz::knowsReward(const std::string& type) {
    return grants().count(type) > 0;
}

void RewardedVideoAdz::describe(engine::TypeBuilder<RewardedVideoAdz>& t) {
    t.field("mediation", &RewardedVideoAdz::mediation);
    t.field("rewardType", &RewardedVideoAdz::rewardType);
    t.staticField("_NumberType", &RewardedVideoAdz::_NumberType);
    t.field("LoadingPanel", &RewardedVideoAdz::LoadingPanel);
    t.field("Level_Loading", &RewardedVideoAdz::Level_Loading);
    t.operation("ShowRewardVideoOfTruck", &RewardedVideoAdz::ShowRewardVideoOfTruck);
    t.operation("GiveReward", &RewardedVideoAdz::GiveReward);
    t.operation("LevelUnlocByReward", &RewardedVideoAdz::LevelUnlocByReward);
    t.operation("TruckAndTrailerReward", &RewardedVideoAdz::TruckAndTrailerReward);
    t.operation("LevelUnlockByReward", &RewardedVideoAdz::LevelUnlockByReward);
    t.operation("Mode2Unlock", &RewardedVideoAdz::Mode2Unlock);
    t.operation("Mode3Unlock", &RewardedVideoAdz::Mode3Unlock);
    t.operation("Mode4Unlock", &RewardedVideoAdz::Mode4Unlock);
    t.operation("SkipLevelReward", &RewardedVideoAdz::SkipLevelReward);
    t.operation("CoinsReward", &RewardedVideoAdz::CoinsReward);
    t.operation("CashReward", &RewardedVideoAdz::CashReward);
    t.operation("VictoryTotal", &RewardedVideoAdz::VictoryTotal);
    t.operation("SpinReward", &RewardedVideoAdz::SpinReward);
    t.operation("ThusandCash", &RewardedVideoAdz::ThusandCash);
}

// The dispatcher created last takes over Ins, so GiveRewardIfPresent pays by that one's
// rewardType.
void RewardedVideoAdz::onCreate() {
    Ins = this;
    mediation = AdsMediationManager::Instance ? AdsMediationManager::Instance.get()
                                              : world().findObjectOfType<AdsMediationManager>();
}

// Null means either no manager or no network; callers return on it before changing rewardType or
// opening a panel.
AdsMediationManager* RewardedVideoAdz::readyManager() {
    // Made before the manager's first frame, the dispatcher finds it at its first use.
    if (!mediation) mediation = AdsMediationManager::Instance;
    if (!mediation || !networkReachable()) return nullptr;
    return mediation.get();
}

// The callback is used only when a video is ready. Otherwise it is discarded, and the video at the
// end of the panel pays through GiveReward.
void RewardedVideoAdz::ShowOrOpenPanel(AdsMediationManager& ads, RewardUserDelegate reward) {
    if (ads.IsRewardedReady())
        ads.ShowRewarded(std::move(reward));
    else if (LoadingPanel)
        LoadingPanel->setActive(true);
    else
        engine::logWarning("ads: {} has no loading panel to open", gameObject().path());
}

// ---- The game's entry ----

bool RewardedVideoAdz::request(const std::string& type) {
    if (!knowsReward(type)) {
        engine::logWarning("ads: no mode grants the reward type \"{}\"; no video asked for", type);
        return false;
    }
    RewardedVideoAdz* dispatcher = Ins.get();
    if (!dispatcher) {
        engine::logInfo("ads: no rewarded-video dispatcher in this scene for \"{}\"", type);
        return false;
    }
    // The type is in place before the show, whenever the video pays.
    dispatcher->rewardType = type;
    dispatcher->ShowRewardVideoOfTruck();
    return true;
}

void RewardedVideoAdz::ShowRewardVideoOfTruck() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    ShowOrOpenPanel(*ads, [self = engine::Ref<RewardedVideoAdz>(this), type = rewardType] {
        if (RewardedVideoAdz* d = self.get())
            d->GiveReward();
        else
            engine::logInfo("ads: a \"{}\" reward came after its screen was gone", type);
    });
    engine::logDebug("ads: rewarded video for the reward type \"{}\"", rewardType);
}

void RewardedVideoAdz::GiveReward() {
    engine::logDebug("ads: granting a reward");
    engine::logDebug("ads: reward type \"{}\"", rewardType);
    // The match is exact, including case: a grant registered as "Coins" is not found under
    // "coins".
    auto grant = grants().find(rewardType);
    if (grant == grants().end()) return;  // a type no mode grants: nothing to pay
    // A copy: a grant may register rewards or replace this dispatcher.
    RewardGrant pay = grant->second;
    pay();
}

// Needs no object of the caller's, which lets LoadingDelay use it in a callback that may run after
// its panel has closed.
void RewardedVideoAdz::GiveRewardIfPresent() {
    if (RewardedVideoAdz* dispatcher = Ins.get()) dispatcher->GiveReward();
}

// ---- Reward types ----

void RewardedVideoAdz::LevelUnlocByReward(std::string RewardType) {
    rewardType = std::move(RewardType);
}

void RewardedVideoAdz::TruckAndTrailerReward(std::string truckandtrailer) {
    rewardType = std::move(truckandtrailer);
}

// ---- Reward actions ----

void RewardedVideoAdz::LevelUnlockByReward() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    rewardType = "Watch_Level_Video";
    if (ads->IsRewardedReady())
        ads->ShowRewarded([] { addToStoredCounter(keys::M2, 1); });
    else
        Level_Loading = engine::instantiate(engine::TemplateRef{"Z_Level"});
}

void RewardedVideoAdz::Mode2Unlock() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    if (ads->IsRewardedReady()) {
        ads->ShowRewarded([] { addToStoredCounter(keys::M2, 1); });
    } else {
        if (LoadingPanel) LoadingPanel->setActive(true);
        rewardType = "M2000";
    }
    engine::logDebug("ads: mode 2 unlock asked for");
}

void RewardedVideoAdz::Mode3Unlock() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    ShowOrOpenPanel(*ads, [] { addToStoredCounter(keys::M3, 1); });
    engine::logDebug("ads: mode 3 unlock asked for");
}

void RewardedVideoAdz::Mode4Unlock() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    ShowOrOpenPanel(*ads, [] { addToStoredCounter(keys::M4, 1); });
    engine::logDebug("ads: mode 4 unlock asked for");
}

void RewardedVideoAdz::SkipLevelReward() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    ads->ShowRewarded([] {});
    engine::logDebug("ads: level skip video asked for");
}

void RewardedVideoAdz::CoinsReward() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    ads->ShowRewarded([] { addToStoredCounter(keys::CoinAmount, kCoinAmountPerVideo); });
    engine::logDebug("ads: coins video asked for");
}

void RewardedVideoAdz::CashReward() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    ads->ShowRewarded([] {
        saveTogether(
            [] {
                settings().setInt(keys::VitoryCash,
                                  saturatingMultiply(settings().getInt(keys::VitoryCash), 2));
                settings().setInt(keys::VitoryTotal,
                                  saturatingAdd(settings().getInt(keys::VitoryCash),
                                                settings().getInt(keys::VitoryCoins)));
                settings().setInt(keys::TotalEarnig, settings().getInt(keys::VitoryTotal));
            },
            kRewardNotSaved);
    });
    engine::logDebug("ads: double cash video asked for");
}

void RewardedVideoAdz::VictoryTotal() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    ads->ShowRewarded([] {
        saveTogether(
            [] {
                settings().setInt(keys::VitoryTotal,
                                  saturatingMultiply(settings().getInt(keys::VitoryTotal), 2));
                settings().setInt(keys::TotalEarnig, settings().getInt(keys::VitoryTotal));
            },
            kRewardNotSaved);
    });
    engine::logDebug("ads: double total video asked for");
}

void RewardedVideoAdz::SpinReward() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    ads->ShowRewarded([] {});
    engine::logDebug("ads: spin video asked for");
}

void RewardedVideoAdz::ThusandCash() {
    AdsMediationManager* ads = readyManager();
    if (!ads) return;
    ads->ShowRewarded([] { addToStoredCounter(keys::TotalEarnig, kThousandCash); });
    engine::logDebug("ads: thousand cash video asked for");
}

}  // namespace game
