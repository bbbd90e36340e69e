#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>

#include "ads_test_world.h"
#include "game/ads/loading_delay.h"
#include "game/ads/rewarded_video_adz.h"

namespace game::testing {
namespace {

// A dispatcher with its loading panel, and a rewarded video ready unless a test says otherwise.
class RewardedRewardsTest : public AdsWorldTest {
  protected:
    // The order matters: the manager needs the started world, and the 1.5 s run gives it time to
    // get a video ready before any action asks for one. The panel is hidden before the dispatcher
    // receives it, so a later active panel can only have been opened by an action.
    void SetUp() override {
        start();
        manager = &makeManager();
        run(1.5);
        panel = &world->createObject("LoadingPanel");
        panel->setActive(false);
        panel->add<LoadingDelay>().IsRewardVideo = true;
        engine::GameObject& o = world->createObject("Rewards");
        dispatcher = &o.add<RewardedVideoAdz>();
        dispatcher->LoadingPanel = panel;
    }
    void watchToTheEnd() { run(6); }
    // Turning the fill off does not remove a video that is already loaded, so that one is shown
    // and watched with an empty callback to use it up; no other can then replace it. The ASSERT
    // leaves this helper only, and the calling test goes on after a failure here.
    void noVideoReady() {
        EXPECT_TRUE(net().command("fill rewarded 0").ok());
        manager->ShowRewarded([] {});
        watchToTheEnd();
        ASSERT_FALSE(manager->IsRewardedReady());
    }
    int stored(const char* key) { return engine::settings().getInt(key); }

    AdsMediationManager* manager = nullptr;
    RewardedVideoAdz* dispatcher = nullptr;
    engine::GameObject* panel = nullptr;
};

// The doubled cash is stored first and the total is built from it: 50 becomes 100, and 100 plus 20
// coins gives 120. The coins are not doubled.
TEST_F(RewardedRewardsTest, DoubleCashPaysTwiceTheCashAndTotalsItWithTheCoins) {
    engine::settings().setInt("VitoryCash", 50);
    engine::settings().setInt("VitoryCoins", 20);
    dispatcher->CashReward();
    watchToTheEnd();
    EXPECT_EQ(stored("VitoryCash"), 100);
    EXPECT_EQ(stored("VitoryTotal"), 120);
    EXPECT_EQ(stored("TotalEarnig"), 120);
}

struct ActionCase {
    const char* name;
    std::function<void(RewardedVideoAdz&)> action;
    std::map<std::string, int> before, after;
};

class RewardActions : public RewardedRewardsTest,
                      public ::testing::WithParamInterface<ActionCase> {};

// Only the keys listed in a case's "after" map are compared, so a side effect on another key goes
// unnoticed unless it is listed. A key missing from "before" starts unset, as with M3, which goes
// to 1.
TEST_P(RewardActions, AWatchedVideoPaysWhatTheActionNames) {
    for (const auto& [key, value] : GetParam().before)
        engine::settings().setInt(key, value);
    GetParam().action(*dispatcher);
    watchToTheEnd();
    for (const auto& [key, value] : GetParam().after)
        EXPECT_EQ(stored(key.c_str()), value) << key;
}

INSTANTIATE_TEST_SUITE_P(
    EveryAction, RewardActions,
    ::testing::Values(
        ActionCase{
            "LevelUnlock", [](auto& d) { d.LevelUnlockByReward(); }, {{"M2", 1}}, {{"M2", 2}}},
        ActionCase{"Mode2", [](auto& d) { d.Mode2Unlock(); }, {}, {{"M2", 1}}},
        ActionCase{"Mode3", [](auto& d) { d.Mode3Unlock(); }, {}, {{"M3", 1}}},
        ActionCase{"Mode4", [](auto& d) { d.Mode4Unlock(); }, {}, {{"M4", 1}}},
        ActionCase{
            "Coins", [](auto& d) { d.CoinsReward(); }, {{"CoinAmount", 5}}, {{"CoinAmount", 105}}},
        ActionCase{"VictoryTotal",
                   [](auto& d) { d.VictoryTotal(); },
                   {{"VitoryTotal", 30}},
                   {{"VitoryTotal", 60}, {"TotalEarnig", 60}}},
        ActionCase{"ThousandCash",
                   [](auto& d) { d.ThusandCash(); },
                   {{"TotalEarnig", 7}},
                   {{"TotalEarnig", 1007}}},
        ActionCase{
            "SkipLevel", [](auto& d) { d.SkipLevelReward(); }, {{"Coins", 3}}, {{"Coins", 3}}},
        ActionCase{"Spin", [](auto& d) { d.SpinReward(); }, {{"Coins", 3}}, {{"Coins", 3}}},
        ActionCase{"TruckWithCoins",
                   [](auto& d) {
                       // The reward has to be picked when the video pays out, not when it is asked
                       // for. Reading rewardType inside this call would miss the assignment below,
                       // and 10 coins would not become 1010.
                       d.ShowRewardVideoOfTruck();
                       d.rewardType = "Coins";  // callers set the type after asking
                   },
                   {{"Coins", 10}},
                   {{"Coins", 1010}}},
        ActionCase{"TruckWithUnknownType",
                   [](auto& d) {
                       // A type that the payout does not know leaves the balance at 10, though the
                       // video was watched in full.
                       d.ShowRewardVideoOfTruck();
                       d.rewardType = "Nothing";
                   },
                   {{"Coins", 10}},
                   {{"Coins", 10}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RewardedRewardsTest, ARequestPaysItsTypeAndIsRefusedForAnUnknownTypeOrWithoutADispatcher) {
    engine::settings().setInt("Coins", 10);
    dispatcher->rewardType = "Skip";
    EXPECT_FALSE(RewardedVideoAdz::request("Nothing"));
    EXPECT_EQ(dispatcher->rewardType, "Skip");
    EXPECT_TRUE(RewardedVideoAdz::request("Coins"));
    EXPECT_EQ(dispatcher->rewardType, "Coins");
    watchToTheEnd();
    EXPECT_EQ(stored("Coins"), 1010);
    EXPECT_EQ(net().counters(engine::AdFormat::Rewarded).showRequests, 1);

    // Without a dispatcher in the scene nothing is asked for.
    world->destroy(dispatcher->gameObject());
    world->tick();
    EXPECT_FALSE(RewardedVideoAdz::request("Coins"));
    watchToTheEnd();
    EXPECT_EQ(net().counters(engine::AdFormat::Rewarded).showRequests, 1);
    EXPECT_EQ(stored("Coins"), 1010);
}

TEST_F(RewardedRewardsTest, WithNoVideoReadyTheTruckEntryOpensTheLoadingPanel) {
    noVideoReady();
    dispatcher->ShowRewardVideoOfTruck();
    EXPECT_TRUE(panel->activeSelf());
}

// The type is remembered even though no video was shown, so what follows the loading panel can
// still tell which reward was asked for.
TEST_F(RewardedRewardsTest, WithNoVideoReadyModeTwoOpensThePanelAndRemembersItsOwnType) {
    noVideoReady();
    dispatcher->Mode2Unlock();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(dispatcher->rewardType, "M2000");
}

// The panel is checked before time passes and the show requests after it, so a request that was
// merely delayed would be counted too.
TEST_F(RewardedRewardsTest, WithoutANetworkNoActionShowsAVideoOrOpensAPanel) {
    setOnline(false);
    dispatcher->ShowRewardVideoOfTruck();
    dispatcher->CashReward();
    dispatcher->Mode3Unlock();
    EXPECT_FALSE(panel->activeSelf());
    watchToTheEnd();
    EXPECT_EQ(net().counters(engine::AdFormat::Rewarded).showRequests, 0);
}

}  // namespace
}  // namespace game::testing
