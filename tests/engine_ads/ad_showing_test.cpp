/*
 * Drives a simulated ad network through full-screen shows and checks which events reach its
 * subscribers, and in what order. A test loads an ad, asks for it to be shown, moves time forward
 * with advance() or run(), then compares the recorded lines from take(). Because take() also
 * empties the record, each comparison covers just the events since the previous one. Show calls
 * only make a request: the display, revenue, reward and hide events come out of later advances,
 * even when the step is zero seconds.
 */
#include <string>
#include <vector>

#include "ad_test_support.h"

namespace engine::testing_ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdShowing : public AdNetworkTest {
  protected:
    // Started, with one ad of `format` loaded as unit "ad".
    void startWithReady(AdFormat format, AdNetworkConfig config = {}) {
        start(config);
        // Any format other than Rewarded or AppOpen falls through to an interstitial, so passing
        // Banner or MRec here would not load a banner.
        if (format == AdFormat::Rewarded)
            net->loadRewardedAd("ad");
        else if (format == AdFormat::AppOpen)
            net->loadAppOpenAd("ad");
        else
            net->loadInterstitial("ad");
        // Steps by exactly the configured latency, so a test that changes loadLatency still finds
        // its ad loaded here.
        net->advance(config.loadLatency);
        // Taking the "loaded" line also clears it, so the test body starts with an empty record. A
        // failed ASSERT returns from this helper only; the test body would still run on.
        ASSERT_THAT(take(), ElementsAre("loaded ad"));
    }
};

TEST_F(AdShowing, AFullScreenAdIsDisplayedOnTheNextAdvanceAndHidesAfterItsTime) {
    startWithReady(AdFormat::Interstitial);
    net->showInterstitial("ad", "level_end");
    EXPECT_FALSE(net->isInterstitialReady("ad")) << "a shown ad must be loaded again";
    EXPECT_THAT(take(), IsEmpty()) << "nothing is delivered from inside the show call";
    EXPECT_FALSE(net->screen().fullscreen);

    // This advance puts the ad on screen but does not use up its time: secondsLeft is still the
    // full 5.0 after a step of 0.1.
    net->advance(0.1);
    EXPECT_THAT(take(), ElementsAre("displayed ad", "revenue ad"));
    ASSERT_TRUE(net->screen().fullscreen);
    EXPECT_EQ(net->screen().fullscreen->unit, "ad");
    EXPECT_EQ(net->screen().fullscreen->placement, "level_end");
    EXPECT_DOUBLE_EQ(net->screen().fullscreen->secondsLeft, 5.0);

    // 49 frames of 0.1 leave 5.0 - 4.9 = 0.1 seconds. The sum of such steps is inexact, hence the
    // tolerance below.
    run(4.9);
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_NEAR(net->screen().fullscreen->secondsLeft, 0.1, 1e-9);
    net->advance(0.1);
    EXPECT_THAT(take(), ElementsAre("hidden ad"));
    EXPECT_FALSE(net->screen().fullscreen);
    EXPECT_EQ(net->counters(AdFormat::Interstitial).showRequests, 1);
    EXPECT_EQ(net->counters(AdFormat::Interstitial).impressions, 1);
}

TEST_F(AdShowing, RevenueAndPlacementReachTheHandlers) {
    AdNetworkConfig config;
    // The revenue table is indexed by the numeric value of the format.
    config.revenueByFormat[static_cast<std::size_t>(AdFormat::AppOpen)] = 0.05;
    startWithReady(AdFormat::AppOpen, config);
    AdInfo paid;
    // Subscribing has to follow startWithReady, which creates the network. The handler writes to a
    // local by reference, so revenue must not be delivered once this body has returned.
    net->appOpenEvents().revenuePaid.subscribe([&](const AdInfo& info) { paid = info; });
    net->showAppOpenAd("ad", "cold_start");
    // A step of zero seconds is enough to deliver a pending display and its revenue.
    net->advance(0);
    EXPECT_EQ(paid.format, AdFormat::AppOpen);
    EXPECT_EQ(paid.placement, "cold_start");
    EXPECT_EQ(paid.networkName, "SimNetwork");
    EXPECT_DOUBLE_EQ(paid.revenue, 0.05);
}

TEST_F(AdShowing, ShowingAnAdThatIsNotReadyDoesNothing) {
    start();
    net->showInterstitial("never-loaded");
    net->loadInterstitial("loading");
    // The ad is still loading, so this request is dropped and not kept for later: "loaded loading"
    // arrives with no "displayed" after it.
    net->showInterstitial("loading");
    // Six seconds cover both the load and a default five-second display, so a wrongly accepted
    // show would leave a trace.
    run(6);
    EXPECT_THAT(take(), ElementsAre("loaded loading"));
    // Refused requests are not counted, although two were made.
    EXPECT_EQ(net->counters(AdFormat::Interstitial).showRequests, 0);
    EXPECT_FALSE(net->screen().fullscreen);
}

TEST_F(AdShowing, FailNextDisplayFiresDisplayFailedInsteadOfDisplayedOnce) {
    startWithReady(AdFormat::Interstitial);
    net->failNextDisplay(AdFormat::Interstitial);
    net->showInterstitial("ad");
    run(6);
    EXPECT_THAT(take(),
                ElementsAre("displayFailed ad " + std::to_string(ad_error::kDisplayFailed)));
    // A failed display uses up the ad just as a successful one does, so it has to be loaded again.
    EXPECT_FALSE(net->isInterstitialReady("ad"));
    EXPECT_EQ(net->counters(AdFormat::Interstitial).impressions, 0);

    net->loadInterstitial("ad");
    net->advance(1.0);
    net->showInterstitial("ad");
    net->advance(0);
    // The forced failure applied to one display; the next show runs normally.
    EXPECT_THAT(take(), ElementsAre("loaded ad", "displayed ad", "revenue ad"));
}

TEST_F(AdShowing, ASecondShowWhileOneIsUpFailsAndKeepsItsAd) {
    startWithReady(AdFormat::Interstitial);
    net->loadRewardedAd("other");
    net->advance(1.0);
    // Drops the "loaded other" line so that the comparison below starts with the shows.
    take();
    net->showInterstitial("ad");
    // The first ad has not been displayed yet, but its accepted request already occupies the
    // screen. The refusal of this one is delivered ahead of the first ad's "displayed" line.
    net->showRewardedAd("other");
    net->advance(0);
    EXPECT_THAT(take(), ElementsAre("displayFailed other " +
                                        std::to_string(ad_error::kFullscreenAlreadyShowing),
                                    "displayed ad", "revenue ad"));
    // A refusal because the screen is taken leaves the ad loaded, unlike the forced display
    // failure above.
    EXPECT_TRUE(net->isRewardedAdReady("other"));
}

TEST_F(AdShowing, ARewardedAdWatchedToTheEndPaysItsRewardBeforeHiding) {
    AdNetworkConfig config;
    config.rewardLabel = "gems";
    config.rewardAmount = 3;
    config.fullscreenSeconds = 2;
    startWithReady(AdFormat::Rewarded, config);
    net->showRewardedAd("ad");
    net->advance(0);
    // 20 frames of 0.1 use up the two configured seconds. The reward must come before "hidden", so
    // a hidden handler can rely on it having been paid.
    run(2);
    EXPECT_THAT(take(), ElementsAre("displayed ad", "revenue ad", "reward ad gems 3", "hidden ad"));
}

TEST_F(AdShowing, ARewardedAdNotWatchedToTheEndHidesWithoutAReward) {
    AdNetworkConfig config;
    // The ad still runs for its full time and earns revenue; only the reward line is left out.
    config.rewardedWatchedToEnd = false;
    startWithReady(AdFormat::Rewarded, config);
    net->showRewardedAd("ad");
    run(6);
    EXPECT_THAT(take(), ElementsAre("displayed ad", "revenue ad", "hidden ad"));
}

TEST_F(AdShowing, ClosingARewardedAdEarlyPaysNoRewardAndHidesOnTheNextAdvance) {
    startWithReady(AdFormat::Rewarded);
    net->showRewardedAd("ad");
    net->advance(0);
    // Two of the default five seconds have passed, so closing now counts as leaving early.
    run(2);
    take();
    net->closeFullscreen();
    EXPECT_THAT(take(), IsEmpty());
    net->advance(0.1);
    EXPECT_THAT(take(), ElementsAre("hidden ad"));
    EXPECT_FALSE(net->screen().fullscreen);
}

TEST_F(AdShowing, WithNoDisplayTimeAnAdStaysUntilClosedAndClosingCountsAsWatched) {
    AdNetworkConfig config;
    config.fullscreenSeconds = 0;
    startWithReady(AdFormat::Rewarded, config);
    net->showRewardedAd("ad");
    // A display time of zero means no time limit rather than an instant end: after 60 one-second
    // frames the ad is still up.
    run(60, 1.0);
    ASSERT_TRUE(net->screen().fullscreen);
    EXPECT_TRUE(net->screen().fullscreen->waitsForClose);
    net->clickFullscreen();
    // There is no time to watch to the end, so closing is what earns the reward, here the default
    // "coins 1".
    net->closeFullscreen();
    net->advance(0.1);
    EXPECT_THAT(take(), ElementsAre("displayed ad", "revenue ad", "clicked ad", "reward ad coins 1",
                                    "hidden ad"));
}

TEST_F(AdShowing, AShowCalledFromAHandlerIsDeliveredOnALaterAdvance) {
    start();
    // This handler runs inside advance(). The show it asks for must wait for the next advance,
    // which is why the first take() holds just "loaded ad".
    net->interstitialEvents().loaded.subscribe(
        [&](const AdInfo& info) { net->showInterstitial(info.adUnitIdentifier); });
    net->interstitialEvents().hidden.subscribe(
        [&](const AdInfo& info) { net->loadInterstitial(info.adUnitIdentifier); });
    net->loadInterstitial("ad");
    net->advance(1.0);
    EXPECT_THAT(take(), ElementsAre("loaded ad"));
    net->advance(0);
    EXPECT_THAT(take(), ElementsAre("displayed ad", "revenue ad"));
    // The display takes 50 frames of 0.1, so "hidden" falls on the last one. The load its handler
    // starts then needs the further second below.
    run(5);
    EXPECT_THAT(take(), ElementsAre("hidden ad"));
    net->advance(1.0);
    EXPECT_THAT(take(), ElementsAre("loaded ad"));
}

}  // namespace
}  // namespace engine::testing_ads
