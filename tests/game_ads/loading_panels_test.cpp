/*
 * Checks the loading panel, which fills a bar, closes itself and may end in an ad. The fixture
 * builds the panel inactive, lets ads load, notes the request counts and enables it;
 * secondsToClose() then ticks until the panel has deactivated itself. The bar fills by about 0.7
 * per second when the panel's ad is ready and 0.12 when it is not, and the expected times follow
 * from that.
 */
#include <gmock/gmock.h>

#include "ads_test_world.h"
#include "engine/ui/widgets.h"
#include "game/ads/loading_delay.h"
#include "game/ads/rewarded_video_adz.h"

namespace game::testing {
namespace {

using engine::AdFormat;

// An inactive loading panel with its bar and label, opened by the test.
class LoadingPanelTest : public AdsWorldTest {
  protected:
    // The order matters: ads load while the device is online, the panel's fields are set while it
    // is inactive, and the pause, the network state and the counters come just before it is
    // enabled.
    void open(engine::AdNetworkConfig config, bool interstitial, bool rewarded,
              bool onlineWhenOpened = true) {
        start(config);
        manager = &makeManager();
        run(1.5);
        engine::GameObject& o = world->createObject("LoadingPanel");
        o.setActive(false);
        bar = &world->createObject("Bar", &o).add<engine::Slider>();
        bar->value = 0;
        label = &world->createObject("Percent", &o).add<engine::Label>();
        panel = &o.add<LoadingDelay>();
        panel->SliderBar = bar;
        panel->loadingText = label;
        panel->IsInterStitial = interstitial;
        panel->IsRewardVideo = rewarded;
        world->time().timeScale = 0;  // a pause panel was up
        // Changed after the ads have had time to load, so an offline case means a network lost
        // later, not one absent from the start.
        setOnline(onlineWhenOpened);
        // Requests made during start-up are already counted, so tests compare against these values
        // to see the panel's own.
        interstitialAsksBefore = net().counters(AdFormat::Interstitial).loadRequests;
        rewardedAsksBefore = net().counters(AdFormat::Rewarded).loadRequests;
        o.setActive(true);
        openedAt = now();
    }
    // Measures in real time, which goes on while the time scale is 0. The limit of 20 lies well
    // above the slowest expected close, 1 / 0.12 or about 8.3 seconds; a panel that never closes
    // returns roughly 20 and fails the timing checks.
    double secondsToClose() {
        runUntil([&] { return !panel->gameObject().activeSelf(); }, 20);
        return now() - openedAt;
    }

    AdsMediationManager* manager = nullptr;
    LoadingDelay* panel = nullptr;
    engine::Slider* bar = nullptr;
    engine::Label* label = nullptr;
    double openedAt = 0;
    int interstitialAsksBefore = 0, rewardedAsksBefore = 0;
};

struct CloseCase {
    const char* name;
    double interstitialFill;
    double seconds;
};

class LoadingPanelCloseTime : public LoadingPanelTest,
                              public ::testing::WithParamInterface<CloseCase> {};

TEST_P(LoadingPanelCloseTime, ClosesFastWhenItsAdIsWaitingAndSlowlyOtherwise) {
    engine::AdNetworkConfig config;
    // Sets the rate for interstitials alone, using the format's enum value as the array index.
    config.fillRateByFormat[static_cast<std::size_t>(AdFormat::Interstitial)] =
        GetParam().interstitialFill;
    open(config, /*interstitial=*/true, /*rewarded=*/false);
    // The two cases expect about 1.43 and 8.33 seconds; the tolerance allows for a close that
    // falls on a whole frame.
    EXPECT_NEAR(secondsToClose(), GetParam().seconds, 0.05);
    // Closing puts the label, the bar and Loading_Time back, so nothing of this fill carries over
    // to another opening, and it ends the pause set by open().
    EXPECT_EQ(label->text, "0");
    EXPECT_FLOAT_EQ(bar->value, 0);
    EXPECT_FLOAT_EQ(panel->Loading_Time, 1.2f);
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(ReadyOrNot, LoadingPanelCloseTime,
                         ::testing::Values(CloseCase{"InterstitialReady", 1.0, 1.0 / 0.7},
                                           CloseCase{"NoInterstitial", 0.0, 1.0 / 0.12}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LoadingPanelTest, TheLabelShowsTheBarAsAWholePercentage) {
    open({}, true, false);
    run(0.5);  // 0.7 per second
    // Half a second at 0.7 per second fills 0.35 of the bar.
    EXPECT_EQ(label->text, "<size=25>35%</size>");
}

TEST_F(LoadingPanelTest, AFullBarShowsTheInterstitialItEndsIn) {
    open({}, true, false);
    secondsToClose();
    // Gives the ad some frames to reach the screen after the panel has closed.
    run(0.1);
    ASSERT_TRUE(net().screen().fullscreen);
    EXPECT_EQ(net().screen().fullscreen->format, AdFormat::Interstitial);
}

TEST_F(LoadingPanelTest, APanelWithNeitherAdStillAsksForBothAndClosesWithoutShowingOne) {
    engine::AdNetworkConfig config;
    config.fillRate = 0;  // nothing is ready when the panel opens
    open(config, false, false);
    // No frame has been ticked since the panel was enabled, so both requests are made during the
    // enabling itself.
    EXPECT_EQ(net().counters(AdFormat::Interstitial).loadRequests, interstitialAsksBefore + 1);
    EXPECT_EQ(net().counters(AdFormat::Rewarded).loadRequests, rewardedAsksBefore + 1);
    EXPECT_NEAR(secondsToClose(), 1.0 / 0.12, 0.05);
    EXPECT_EQ(net().screen().fullscreen, std::nullopt);
    EXPECT_EQ(net().counters(AdFormat::Interstitial).showRequests, 0);
    EXPECT_EQ(net().counters(AdFormat::Rewarded).showRequests, 0);
}

TEST_F(LoadingPanelTest, ClosingBringsTheCharacterBackAndHidesTheMediumRectangle) {
    open({}, true, false);
    engine::GameObject& character = world->createObject("Character");
    character.setActive(false);
    // These fields are set while the panel is already open, so they have to be read at closing
    // time.
    panel->character = &character;
    panel->CharacterCheck = true;
    panel->IsMediumRactangle = true;
    manager->ShowMRecAds();
    secondsToClose();
    EXPECT_TRUE(character.activeSelf());
    EXPECT_FALSE(net().screen().views[1].visible);
}

// Both ads were asked for and had time to load, yet offline the bar takes the slow rate and
// neither ad appears.
TEST_F(LoadingPanelTest, WithoutANetworkThePanelFillsAndClosesButShowsNothing) {
    open({}, true, true, /*onlineWhenOpened=*/false);
    EXPECT_NEAR(secondsToClose(), 1.0 / 0.12, 0.05);
    run(0.2);
    EXPECT_EQ(net().screen().fullscreen, std::nullopt);
}

TEST_F(LoadingPanelTest, ARewardedPanelPaysTheDispatchersRewardTypeThroughGiveRewar) {
    open({}, false, true);
    engine::GameObject& d = world->createObject("Rewards");
    auto& dispatcher = d.add<RewardedVideoAdz>();
    dispatcher.rewardType = "Coins";
    secondsToClose();
    run(6);  // the video plays to its end
    // Coins is unset in the fresh settings, so the whole 1000 comes from this one video.
    EXPECT_EQ(engine::settings().getInt("Coins"), 1000);
}

}  // namespace
}  // namespace game::testing
