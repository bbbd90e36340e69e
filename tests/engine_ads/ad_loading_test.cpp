/*
 * Checks how ad loads run on the network's own clock: the tests ask for ads, move time with run()
 * or advance(), and compare the events that take() hands back. Events arrive while time advances,
 * so a step of zero is used where only delivery is wanted. The cases cover initialization, fill
 * rates, lost connections, ordered failures, repeated requests, event subscription, and the banner
 * and MRec views. Most begin with start(), because a load before initialization completes fails.
 */
#include <ostream>
#include <string>
#include <vector>

#include "ad_test_support.h"

namespace engine::testing_ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AdLoading = AdNetworkTest;

TEST_F(AdLoading, ALoadCompletesOnlyOnceItsLatencyHasPassed) {
    start();
    net->loadInterstitial("inter-1");
    EXPECT_THAT(take(), IsEmpty()) << "nothing is delivered from inside the load call";
    run(0.9);
    EXPECT_FALSE(net->isInterstitialReady("inter-1"));
    EXPECT_THAT(take(), IsEmpty());
    // Brings the total to 1.0 s, the load latency; at 0.9 s the ad was neither ready nor reported.
    net->advance(0.1);
    EXPECT_TRUE(net->isInterstitialReady("inter-1"));
    EXPECT_THAT(take(), ElementsAre("loaded inter-1"));
}

TEST_F(AdLoading, LoadsBeforeInitializationCompletesFailAsNotInitialized) {
    // Replaces the network with one on which initialize() has not been called, so the handlers
    // needed here are subscribed by hand.
    net = std::make_unique<AdNetwork>();
    std::vector<int> codes;
    net->interstitialEvents().loadFailed.subscribe(
        [&](const std::string&, const AdError& error) { codes.push_back(error.code); });
    int initializedCalls = 0;
    net->initializedEvent().subscribe([&] { ++initializedCalls; });
    net->loadInterstitial("early");
    net->advance(1.0);
    EXPECT_THAT(codes, ElementsAre(ad_error::kNotInitialized));
    // Time alone does not initialize the network; it takes the call to initialize().
    EXPECT_EQ(initializedCalls, 0);

    net->initialize();
    EXPECT_FALSE(net->isInitialized());
    net->advance(0.4);
    EXPECT_FALSE(net->isInitialized());
    // 0.4 + 0.1 reaches the default initialization latency of 0.5 s.
    net->advance(0.1);
    EXPECT_TRUE(net->isInitialized());
    EXPECT_EQ(initializedCalls, 1);
}

struct FillCase {
    double rate;
    std::vector<bool> fills;  // of the first loads, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FillCase's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << "fill rate " << c.rate;
}

class FillPattern : public AdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

// Fills are predictable, not random. The expected rows behave as if each load added the rate to a
// sum and filled when that reached the next whole number: 0.5 fills loads 2, 4 and 6, and one
// third fills loads 3 and 6.
TEST_P(FillPattern, LoadsFillInTheFixedPatternOfTheRate) {
    AdNetworkConfig config;
    config.fillRate = GetParam().rate;
    start(config);
    std::vector<bool> fills;
    for (std::size_t i = 0; i < GetParam().fills.size(); ++i) {
        net->loadRewardedAd("rewarded-1");
        net->advance(1.0);
        fills.push_back(net->isRewardedAdReady("rewarded-1"));
        // A load is not sent while an ad is ready, so a filled ad has to be shown and closed
        // before the next round, or loadRequests would fall short of the number of rounds.
        if (fills.back()) {
            net->showRewardedAd("rewarded-1");  // use it up so the next load asks again
            net->advance(0);
            net->closeFullscreen();
            net->advance(0);
        }
    }
    EXPECT_EQ(fills, GetParam().fills);
    EXPECT_EQ(net->counters(AdFormat::Rewarded).loadRequests,
              static_cast<int>(GetParam().fills.size()));
}

// The names come out as Percent0, Percent50, Percent33 and Percent100; the fraction is dropped, so
// two rates with the same whole percentage would clash.
INSTANTIATE_TEST_SUITE_P(
    Rates, FillPattern,
    ::testing::Values(FillCase{0.0, {false, false, false, false}},
                      FillCase{0.5, {false, true, false, true, false, true}},
                      FillCase{1.0 / 3, {false, false, true, false, false, true}},
                      FillCase{1.0, {true, true, true, true}}),
    [](const auto& entry) { return "Percent" + std::to_string(int(entry.param.rate * 100)); });

TEST_F(AdLoading, APerFormatFillRateOverridesTheDefaultForThatFormatOnly) {
    AdNetworkConfig config;
    // The array is indexed by the format's enum value, and 0.0 here means "never fill", distinct
    // from an entry left unset.
    config.fillRateByFormat[static_cast<std::size_t>(AdFormat::Interstitial)] = 0.0;
    start(config);
    net->loadInterstitial("inter-1");
    net->loadAppOpenAd("open-1");
    net->advance(1.0);
    EXPECT_FALSE(net->isInterstitialReady("inter-1"));
    EXPECT_TRUE(net->isAppOpenAdReady("open-1"));
}

// The lack of a network is reported only when the latency has passed, like any other result, and a
// failed load leaves the unit free to be requested again.
TEST_F(AdLoading, WithoutANetworkALoadFailsAfterItsLatencyAndSucceedsOnceBackOnline) {
    start();
    online = false;
    net->loadInterstitial("inter-1");
    run(0.9);
    EXPECT_THAT(take(), IsEmpty());
    net->advance(0.1);
    EXPECT_THAT(take(), ElementsAre("loadFailed inter-1 " + std::to_string(ad_error::kNoNetwork)));
    EXPECT_FALSE(net->isInterstitialReady("inter-1"));

    online = true;
    net->loadInterstitial("inter-1");
    net->advance(1.0);
    EXPECT_THAT(take(), ElementsAre("loaded inter-1"));
}

// The order is held per format, so the rewarded load made in the same step still succeeds, and the
// second interstitial load shows that the order was used up.
TEST_F(AdLoading, FailNextLoadFailsExactlyOneLoadOfThatFormat) {
    start();
    net->failNextLoad(AdFormat::Interstitial);
    net->loadInterstitial("inter-1");
    net->loadRewardedAd("rewarded-1");
    net->advance(1.0);
    EXPECT_THAT(take(), ElementsAre("loadFailed inter-1 " + std::to_string(ad_error::kNoFill),
                                    "loaded rewarded-1"));
    net->loadInterstitial("inter-1");
    net->advance(1.0);
    EXPECT_THAT(take(), ElementsAre("loaded inter-1"));
}

// The second call meets a load in progress and the third an ad already ready; both are dropped
// without an event, so one request and one "loaded" remain.
TEST_F(AdLoading, ALoadWhileLoadingOrReadyIsNotSentAgain) {
    start();
    net->loadInterstitial("inter-1");
    net->loadInterstitial("inter-1");
    net->advance(1.0);
    net->loadInterstitial("inter-1");
    net->advance(1.0);
    EXPECT_THAT(take(), ElementsAre("loaded inter-1"));
    EXPECT_EQ(net->counters(AdFormat::Interstitial).loadRequests, 1);
}

// Subscriptions are not merged, so code that subscribes again on each scene start would be called
// once per subscription.
TEST_F(AdLoading, SubscribingTwiceMeansBeingCalledTwice) {
    start();
    int calls = 0;
    auto handler = [&](const AdInfo&) { ++calls; };
    net->interstitialEvents().loaded.subscribe(handler);
    net->interstitialEvents().loaded.subscribe(handler);
    net->loadInterstitial("inter-1");
    net->advance(1.0);
    EXPECT_EQ(calls, 2);
}

// The second delivery calls the outer handler again, which adds another inner one, but that one
// must wait in turn, so late ends at 1 and not 2.
TEST_F(AdLoading, AHandlerSubscribedDuringDeliveryIsCalledFromTheNextDeliveryOn) {
    start();
    int late = 0;
    net->interstitialEvents().loaded.subscribe([&](const AdInfo&) {
        net->interstitialEvents().loaded.subscribe([&](const AdInfo&) { ++late; });
    });
    net->loadInterstitial("a");
    net->advance(1.0);
    EXPECT_EQ(late, 0);
    net->loadInterstitial("b");
    net->advance(1.0);
    EXPECT_EQ(late, 1);
}

// Revenue belongs to the change from hidden to visible, not to the load or to the call: showing
// twice in a row pays once, and hiding then showing again pays a second time, which gives the 2
// impressions at the end.
TEST_F(AdLoading, ABannerLoadsWhenCreatedAndPaysRevenueEachTimeItBecomesVisible) {
    start();
    net->createBanner("banner-1", ScreenAnchor::BottomCenter);
    net->setBannerExtraParameter("banner-1", "adaptive_banner", "true");
    net->advance(1.0);
    EXPECT_THAT(take(), ElementsAre("loaded banner-1")) << "hidden banners pay nothing";

    net->showBanner("banner-1");
    EXPECT_THAT(take(), IsEmpty());
    net->advance(0);
    EXPECT_THAT(take(), ElementsAre("revenue banner-1"));
    net->showBanner("banner-1");
    net->advance(0);
    EXPECT_THAT(take(), IsEmpty()) << "already visible";

    const AdScreenState& screen = net->screen();
    ASSERT_EQ(screen.views.size(), 1u);
    EXPECT_EQ(screen.views[0].unit, "banner-1");
    EXPECT_EQ(screen.views[0].anchor, ScreenAnchor::BottomCenter);
    EXPECT_TRUE(screen.views[0].visible);
    EXPECT_EQ(net->bannerExtraParameter("banner-1", "adaptive_banner"), "true");
    EXPECT_EQ(net->bannerExtraParameter("banner-1", "missing"), std::nullopt);

    net->hideBanner("banner-1");
    EXPECT_FALSE(net->screen().views[0].visible);
    net->showBanner("banner-1");
    net->advance(0);
    EXPECT_THAT(take(), ElementsAre("revenue banner-1"));
    EXPECT_EQ(net->counters(AdFormat::Banner).impressions, 2);
}

// The view is shown before it has loaded, and the test never asks for a load again: each 1.0 s
// step ends one attempt, so two steps offline give two failures. Once online, the load is followed
// at once by the revenue, since the view is already visible, and then the attempts stop.
TEST_F(AdLoading, AVisibleViewThatFailedToLoadKeepsTryingUntilItLoads) {
    start();
    online = false;
    net->createMRec("mrec-1", ScreenAnchor::Centered);
    net->showMRec("mrec-1");
    net->advance(1.0);
    net->advance(1.0);
    const std::string offline = "loadFailed mrec-1 " + std::to_string(ad_error::kNoNetwork);
    EXPECT_THAT(take(), ElementsAre(offline, offline));
    online = true;
    net->advance(1.0);
    EXPECT_THAT(take(), ElementsAre("loaded mrec-1", "revenue mrec-1"));
    net->advance(1.0);
    EXPECT_THAT(take(), IsEmpty());
}

}  // namespace
}  // namespace engine::testing_ads
