/*
 * Runs the ads manager against a simulated ad network and checks what it requests, shows, retries
 * and reports. Tests call `start` first, then prepare stored settings or handlers, then
 * `makeManager`, and move simulated time with `run`. The network's state is read back through
 * `net()`, and its fill commands make later loads fail on demand. Paid impressions are followed
 * further, into the event log and the attribution reports.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "ads_test_world.h"
#include "engine/base/log.h"

namespace game::testing {
namespace {

using engine::AdFormat;
using ::testing::ElementsAre;

class AdManagerTest : public AdsWorldTest {};

TEST_F(AdManagerTest, StartingOnlineCreatesEveryFormatAndLoadsTheFullScreenOnes) {
    start();
    makeManager();
    run(1.5);
    EXPECT_FALSE(net().hasUserConsent());  // nobody has pressed OK on the consent screen
    EXPECT_TRUE(net().isInitialized());
    // Asserted because the lines below index both views; they are created at start, but the banner
    // stays hidden until it is asked for.
    ASSERT_EQ(net().screen().views.size(), 2u);
    EXPECT_EQ(net().screen().views[0].format, AdFormat::Banner);
    EXPECT_EQ(net().screen().views[0].anchor, engine::ScreenAnchor::TopCenter);
    EXPECT_FALSE(net().screen().views[0].visible);
    EXPECT_EQ(net().screen().views[1].format, AdFormat::MRec);
    EXPECT_EQ(net().screen().views[1].anchor, engine::ScreenAnchor::BottomLeft);
    EXPECT_EQ(net().bannerExtraParameter(kBanner, "adaptive_banner"), "true");
    EXPECT_TRUE(net().isInterstitialReady(kInterstitial));
    EXPECT_TRUE(net().isRewardedAdReady(kRewarded));
    EXPECT_TRUE(net().isAppOpenAdReady(kAppOpen));
    EXPECT_TRUE(engine::log().contains("InitSuccess"));
}

TEST_F(AdManagerTest, TheSdkIsToldOfAConsentOnlyOnceThePlayerHasGivenIt) {
    start();
    makeManager();
    run(0.5);
    EXPECT_FALSE(net().hasUserConsent());
    AdsMediationManager::Instance->DeclareConsent();
    // No time passes between the declaration and this check, so the consent has to reach the
    // network within the call.
    EXPECT_TRUE(net().hasUserConsent());
}

TEST_F(AdManagerTest, AConsentStoredAtAnEarlierLaunchIsDeclaredAtStart) {
    start();
    // Stored before the manager exists, as a value left from an earlier launch would be.
    engine::settings().setInt("ConsentAd", 1);
    makeManager();
    run(0.5);
    EXPECT_TRUE(net().hasUserConsent());
}

TEST_F(AdManagerTest, StartingOfflineSetsUpRewardedVideosOnlyForTheWholeRun) {
    start({}, /*online=*/false);
    makeManager();
    run(3);
    setOnline(true);
    // Two minutes is longer than the longest retry delay of 64 seconds, so a rewarded request is
    // sure to fall after the network returns.
    run(120);  // rewarded retries get through once the network is back
    EXPECT_TRUE(net().screen().views.empty());
    EXPECT_EQ(net().counters(AdFormat::Interstitial).loadRequests, 0);
    EXPECT_EQ(net().counters(AdFormat::AppOpen).loadRequests, 0);
    // No handlers means that these formats were not set up at all, rather than set up and still
    // waiting.
    EXPECT_EQ(net().interstitialEvents().displayed.handlerCount(), 0u);
    EXPECT_EQ(net().appOpenEvents().hidden.handlerCount(), 0u);
    EXPECT_GT(net().rewardedEvents().rewardReceived.handlerCount(), 0u);
    EXPECT_TRUE(net().isRewardedAdReady(kRewarded));
}

// Seconds from each interstitial load failure to the next interstitial request.
class BackOffTest : public AdManagerTest {
  protected:
    void SetUp() override {
        start();
        // Subscribed before the manager is made, so failures are recorded from its first request
        // on.
        net().interstitialEvents().loadFailed.subscribe(
            [this](const std::string&, const engine::AdError&) { failedAt.push_back(now()); });
        makeManager();
        run(1.5);  // everything loaded once
        ASSERT_TRUE(net().isInterstitialReady(kInterstitial));
        // Affects loads from now on; the interstitial already loaded can still be shown, and
        // closing it starts the run of failures.
        EXPECT_TRUE(net().command("fill interstitial 0").ok());
        net().showInterstitial(kInterstitial);
        run(0.1);
        net().closeFullscreen();  // hidden: the next interstitial is asked for, and fails
        lastRequests = net().counters(AdFormat::Interstitial).loadRequests;
    }

    // Runs until `failures` more failures have each been followed by a request.
    std::vector<long> gapsAfter(int failures) {
        std::vector<long> gaps;
        // Failures recorded before this call are left out, so a retry still pending for one of
        // them adds no gap.
        const std::size_t firstFailure = failedAt.size();
        while (static_cast<int>(gaps.size()) < failures && now() < 1000) {
            world->tick();
            const int requests = net().counters(AdFormat::Interstitial).loadRequests;
            // The nth gap is matched to the nth new failure; a request without a new failure
            // before it only moves `lastRequests` on.
            if (requests > lastRequests && failedAt.size() > firstFailure + gaps.size())
                gaps.push_back(std::lround(now() - failedAt[firstFailure + gaps.size()]));
            lastRequests = requests;
        }
        return gaps;
    }

    std::vector<double> failedAt;
    int lastRequests = 0;
};

TEST_F(BackOffTest, InterstitialFailuresInARowWaitTwiceAsLongEachTimeUpToAMinute) {
    // The delay doubles from 2 and stays at 64, not 60, from the sixth failure on.
    EXPECT_THAT(gapsAfter(7), ElementsAre(2, 4, 8, 16, 32, 64, 64));
}

TEST_F(BackOffTest, ARewardedSuccessInBetweenStartsTheDelaysAgainAtTwo) {
    EXPECT_THAT(gapsAfter(3), ElementsAre(2, 4, 8));
    // A rewarded video is watched; its replacement loads while the interstitial still fails.
    net().showRewardedAd(kRewarded);
    run(0.1);
    net().closeFullscreen();
    ASSERT_TRUE(runUntil([&] { return net().isRewardedAdReady(kRewarded); }, 5));
    // Without the reset the next delays would be 16 and 32. The interstitial itself has not loaded
    // in between, so the two formats share one failure count.
    EXPECT_THAT(gapsAfter(2), ElementsAre(2, 4));
}

TEST_F(AdManagerTest, ARewardedShowWithNothingReadyKeepsTheLastCallbackAndPaysNothing) {
    start();
    AdsMediationManager& ads = makeManager();
    run(1.5);
    int first = 0, second = 0;
    ads.ShowRewarded([&] { ++first; });
    // Sent after the show, so the video on screen still plays and pays while its replacement
    // cannot load.
    EXPECT_TRUE(net().command("fill rewarded 0").ok());  // its replacement will fail to load
    run(8);  // watched to the end: the reward comes, the video hides
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(engine::log().contains("Reward should give to user "));
    ASSERT_FALSE(ads.IsRewardedReady());
    ads.ShowRewarded([&] { ++second; });
    run(6);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(net().screen().fullscreen, std::nullopt);
    ASSERT_TRUE(AdsMediationManager::NotifyReward);
    // Calling the stored callback by hand shows whose it is: `first` goes from 1 to 2, so the
    // refused show did not replace it. The check above matters because calling an empty function
    // would throw.
    AdsMediationManager::NotifyReward();
    EXPECT_EQ(first, 2) << "the earlier callback is still the stored one";
}

TEST_F(AdManagerTest, TwoResumesWithinThirtySecondsShowAtMostOneAppOpenAd) {
    start();
    makeManager();
    run(1.5);
    // Pausing and then unpausing stands for the player leaving the app and coming back; the return
    // is what triggers the ad.
    world->applicationPause(true);
    world->applicationPause(false);
    run(0.2);
    ASSERT_TRUE(net().screen().fullscreen);
    EXPECT_EQ(net().screen().fullscreen->format, AdFormat::AppOpen);
    net().closeFullscreen();
    run(5);  // hidden: a new one loads
    // With an ad ready, the missing show below can only come from the time limit.
    ASSERT_TRUE(net().isAppOpenAdReady(kAppOpen));

    world->applicationPause(true);
    world->applicationPause(false);
    run(0.2);
    EXPECT_EQ(net().screen().fullscreen, std::nullopt);
    EXPECT_EQ(net().counters(AdFormat::AppOpen).showRequests, 1);

    // The next resume comes about 35.4 seconds after the first and 30.2 after the blocked one, so
    // it is outside the window counted from either.
    run(30);  // now more than 30 s after the resume that passed
    world->applicationPause(true);
    world->applicationPause(false);
    run(0.2);
    EXPECT_EQ(net().counters(AdFormat::AppOpen).showRequests, 2);
}

TEST_F(AdManagerTest, APaidImpressionIsLoggedWithSixParametersAndReportedForAttribution) {
    start();
    AdsMediationManager& ads = makeManager();
    run(1.5);
    ads.ShowInterstitial();
    run(0.5);
    const engine::LoggedEvent* e = events().last("ad_impression");
    ASSERT_NE(e, nullptr);
    std::vector<std::string> names;
    for (const auto& p : e->params)
        names.push_back(p.name);
    // The order of the parameters is checked too, and the lines below rely on it when they index
    // them.
    EXPECT_THAT(names, ElementsAre("ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                   "currency"));
    EXPECT_EQ(std::get<std::string>(e->params[0].value), "TestMediation");
    EXPECT_EQ(std::get<std::string>(e->params[1].value), "SimNetwork");
    EXPECT_EQ(std::get<std::string>(e->params[2].value), kInterstitial);
    EXPECT_EQ(std::get<std::string>(e->params[3].value), "INTER");
    // The revenue has to be stored as a double; reading a variant as another type throws and fails
    // the test.
    EXPECT_DOUBLE_EQ(std::get<double>(e->params[4].value), 0.002);
    EXPECT_EQ(std::get<std::string>(e->params[5].value), "USD");

    const auto& reports = analytics->attribution().reports();
    // Exactly one report, because the interstitial is the only ad shown; the banner views exist
    // but are hidden.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].network, "SimNetwork");
    EXPECT_EQ(reports[0].mediationNetwork, "TestMediation");
    EXPECT_DOUBLE_EQ(reports[0].revenue, 0.002);
    EXPECT_EQ(reports[0].currency, "USD");
    EXPECT_THAT(reports[0].extras,
                ElementsAre(std::pair<std::string, std::string>{"ad_unit", kInterstitial},
                            std::pair<std::string, std::string>{"ad_type", "INTER"}));
}

TEST_F(AdManagerTest, TheAccountKeyNeverReachesTheLogEventsOrReports) {
    // Cleared before `start` so that the lines written during setup are searched as well.
    engine::log().clearRecent();
    start();
    AdsMediationManager& ads = makeManager();
    ads.ShowBannerAd();
    ads.ShowMRecAds();
    run(1.5);
    ads.ShowInterstitial();
    run(6);
    ads.ShowRewarded([] {});
    run(6);
    // Makes sure that several ads really were paid for, since the loops below would pass on empty
    // lists.
    ASSERT_GT(events().count("ad_impression"), 2u);
    for (const std::string& line : engine::log().recent())
        EXPECT_EQ(line.find(kSdkKey), std::string::npos) << line;
    for (const auto& e : events().events())
        EXPECT_EQ(engine::EventLog::toJsonLine(e).find(kSdkKey), std::string::npos);
    for (const auto& r : analytics->attribution().reports())
        EXPECT_EQ(engine::AttributionLog::toJsonLine(r).find(kSdkKey), std::string::npos);
}

}  // namespace
}  // namespace game::testing
