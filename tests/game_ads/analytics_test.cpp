/*
 * Checks which event name a call on the analytics hub logs, and how a cross-promotion button steps
 * through its icons. The hub calls run from a table with a fresh world for each row, so the log
 * holds just the event of that row. For the button, the stored index is written before the object
 * is enabled, because enabling reads it, moves it on by one and stores the result.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "ads_test_world.h"
#include "engine/ui/widgets.h"
#include "game/analytics/analytics_hub.h"
#include "game/analytics/cp_changer.h"

namespace game::testing {
namespace {

class AnalyticsHubTest : public AdsWorldTest {
  protected:
    void SetUp() override {
        start();
        hub = &world->createObject("Analytics").add<AnalyticsHub>();
    }
    AnalyticsHub* hub = nullptr;
};

struct EventCase {
    const char* name;
    std::function<void(AnalyticsHub&)> call;
    const char* event;
};

class HubEvents : public AnalyticsHubTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(HubEvents, EachShortcutLogsItsEventName) {
    GetParam().call(*hub);
    // Stops here on an empty log, before index 0 is read.
    ASSERT_EQ(events().events().size(), 1u);
    EXPECT_EQ(events().events()[0].name, GetParam().event);
    EXPECT_TRUE(events().events()[0].params.empty());
}

// The names are matched exactly, spelling included. Level 5 of Ramp gives
// LevelStarted_GameMode_Ramp5, while the 900 and the price of 500 leave no trace in their names.
// The row that passes true ends in Successfull, the one that passes false in Failed.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, HubEvents,
    ::testing::Values(
        EventCase{"Message", [](auto& h) { h.LogEvent("Rate_Us"); }, "Rate_Us"},
        EventCase{"Garage", [](auto& h) { h.OpenGarageEventLog(); }, "OpenGarage"},
        EventCase{"Shop", [](auto& h) { h.OpenShopEventLog(); }, "OpenShop"},
        EventCase{"Started", [](auto& h) { h.MissionOrLevelStartedEventLog(5, "Ramp"); },
                  "LevelStarted_GameMode_Ramp5"},
        EventCase{"Won", [](auto& h) { h.MissionOrLevelCompletedEventLog("Goat", 3, 900, true); },
                  "LC_Goat3_MS__Successfull"},
        EventCase{"Lost", [](auto& h) { h.MissionOrLevelCompletedEventLog("Goat", 3, 0, false); },
                  "LC_Goat3_MS__Failed"},
        EventCase{"Purchase", [](auto& h) { h.ItemPurchaseEventLog("Horns", 500); },
                  "ItemPurchased_NameHorns"},
        EventCase{"Pause", [](auto& h) { h.PauseEventLog(); }, "GamePaused"},
        EventCase{"BackToMenu", [](auto& h) { h.BackToMenuFromMissionResultEventLog(); },
                  "BackToMenuFromMission"},
        EventCase{"Next", [](auto& h) { h.NextFromMissionResultEventLog(); },
                  "NextMissionFromGameOver"}),
    [](const auto& param) { return std::string(param.param.name); });

// These calls are accepted but must leave the log empty, even the one that carries an amount and a
// name.
TEST_F(AnalyticsHubTest, TheQuietShortcutsLogNothing) {
    hub->InitializeAnalytics();
    hub->LogResourceEvent(true, 10, "Coins");
    hub->BackToMenuFromPauseEventLog();
    EXPECT_TRUE(events().events().empty());
}

// Adding a second hub neither replaces Instance nor removes the newcomer: both objects stay and
// are persistent.
TEST_F(AnalyticsHubTest, TheFirstHubStaysTheSharedOneAndEveryHubSurvivesSceneLoads) {
    AnalyticsHub* second = &world->createObject("Analytics2").add<AnalyticsHub>();
    EXPECT_EQ(AnalyticsHub::Instance.get(), hub);
    EXPECT_TRUE(hub->gameObject().persistent());
    EXPECT_TRUE(second->gameObject().persistent());
}

// A cross-promotion button built in code, enabled by the test.
class CrossPromotionTest : public AdsWorldTest {
  protected:
    void SetUp() override { start(); }
    // Builds the button on an inactive object, so that the image, icons, links and stored index
    // are in place before setActive(true) lets the changer run. By the time it returns, the first
    // step has already been taken.
    CP_Changer& button(std::vector<std::string> icons, int stored) {
        engine::settings().setInt("IconNumPromo", stored);
        engine::GameObject& o = world->createObject("Promo");
        o.setActive(false);
        image = &o.add<engine::Image>();
        auto& cp = o.add<CP_Changer>();
        cp.Icons = std::move(icons);
        // Puts each link at the index of its icon, so sprite and link can be checked as a pair.
        // The loop reads cp.Icons because the parameter has been moved from.
        for (const auto& icon : cp.Icons)
            cp.IconURLs.push_back("https://store.example/" + icon);
        o.setActive(true);
        return cp;
    }
    int stored() { return engine::settings().getInt("IconNumPromo"); }
    engine::Image* image = nullptr;
};

// Index 2 moves on to (2 + 1) % 3 = 0, so farm is on show and 0 is stored before a single frame
// has been ticked.
TEST_F(CrossPromotionTest, EnablingShowsTheStoredIconThenAtOnceTheNextAndStoresIt) {
    CP_Changer& cp = button({"farm", "ocean", "sky"}, 2);
    EXPECT_EQ(cp.TotalIcons, 3);
    EXPECT_EQ(image->sprite, "farm");
    EXPECT_EQ(cp.LinkToOpen, "https://store.example/farm");
    EXPECT_EQ(stored(), 0);
}

TEST_F(CrossPromotionTest, TheIconMovesOnEveryRefreshInRealTimeEvenWhilePaused) {
    CP_Changer& cp = button({"farm", "ocean", "sky"}, 0);
    // The stored 0 has already become 1 on enabling, which is where the timed step below starts.
    ASSERT_EQ(image->sprite, "ocean");
    // Stops scaled time, so the move from index 1 to 2 can come from real time alone.
    world->time().timeScale = 0;
    run(10.1);
    EXPECT_EQ(image->sprite, "sky");
    EXPECT_EQ(stored(), 2);
    cp.gameObject().setActive(false);
    run(30);
    EXPECT_EQ(stored(), 2) << "the cycle stops while the button is hidden";
}

// With a single icon the step gives (0 + 1) % 1 = 0, so the same icon is chosen again.
TEST_F(CrossPromotionTest, WithOneIconTheIndexStaysAtZero) {
    button({"farm"}, 0);
    run(25);
    EXPECT_EQ(image->sprite, "farm");
    EXPECT_EQ(stored(), 0);
}

TEST_F(CrossPromotionTest, AStoredIndexBeyondAShorterIconListWrapsToAValidIcon) {
    CP_Changer& cp = button({"farm", "ocean", "sky"}, 7);  // 7 wraps to 1, then moves on to 2
    EXPECT_EQ(image->sprite, "sky");
    EXPECT_EQ(cp.LinkToOpen, "https://store.example/sky");
    EXPECT_EQ(stored(), 2);
}

// An empty list has no valid index, and a remainder by its size of zero would be undefined. The
// stored 4 must therefore stay untouched, both on enabling and after a refresh would have been
// due.
TEST_F(CrossPromotionTest, AnEmptyIconListDoesNothing) {
    CP_Changer& cp = button({}, 4);
    run(11);
    EXPECT_EQ(image->sprite, "");
    EXPECT_EQ(cp.LinkToOpen, "");
    EXPECT_EQ(stored(), 4);
}

// The offline call is dropped, not kept for later: once the network is back, the list holds one
// address, from the second call.
TEST_F(CrossPromotionTest, TheLinkOpensOnlyWithANetwork) {
    CP_Changer& cp = button({"farm", "ocean"}, 0);
    setOnline(false);
    cp.OpenCrossPromoLink();
    EXPECT_TRUE(platform->openedUrls().empty());
    setOnline(true);
    cp.OpenCrossPromoLink();
    EXPECT_THAT(platform->openedUrls(), ::testing::ElementsAre("https://store.example/ocean"));
}

}  // namespace
}  // namespace game::testing
