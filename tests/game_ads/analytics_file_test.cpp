/*
 * Plays a short session with the event log attached to a file, then reads the file back as one
 * JSON value per line to check the order of events and the ad parameters. The log is attached
 * before the manager and the hub exist, so whatever they log from their first frame on reaches the
 * file. Reading flushes the log first, since events still buffered would be absent.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads_test_world.h"
#include "game/analytics/analytics_hub.h"
#include "support/scratch_folder.h"

namespace game::testing {
namespace {

class AnalyticsFileTest : public AdsWorldTest {
  protected:
    // The world writes into the folder: it goes before the folder does.
    void TearDown() override { world.reset(); }
    std::vector<engine::Json> lines() {
        events().flush();
        std::vector<engine::Json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            out.push_back(engine::Json::parse(line));
        return out;
    }
    // Stays above path, whose initializer uses it: members are initialised in the order they are
    // declared.
    menagerie::testing::ScratchFolder folder{"menagerie-ads-analytics"};
    std::filesystem::path path = folder / "analytics.jsonl";
};

TEST_F(AnalyticsFileTest, TheRunsFileHoldsItsEventsInOrderWithTheImpressionParameters) {
    start();
    ASSERT_TRUE(events().attachFile(path.string()));
    AdsMediationManager& ads = makeManager();
    auto& hub = world->createObject("Analytics").add<AnalyticsHub>();
    // Gives the network time to load an interstitial before one is asked for.
    run(1.5);
    hub.OpenShopEventLog();
    ads.ShowInterstitial();
    run(0.5);
    hub.PauseEventLog();

    const std::vector<engine::Json> written = lines();
    // Exactly three lines also means that neither start-up nor loading the ad wrote an event.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0]["event"], "OpenShop");
    EXPECT_EQ(written[1]["event"], "ad_impression");
    EXPECT_EQ(written[2]["event"], "GamePaused");
    EXPECT_LT(written[0]["seq"], written[1]["seq"]);
    EXPECT_LT(written[1]["seq"], written[2]["seq"]);
    const engine::Json& params = written[1]["params"];
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(params[0], engine::Json::array({"ad_platform", "TestMediation"}));
    EXPECT_EQ(params[3], engine::Json::array({"ad_format", "INTER"}));
    EXPECT_EQ(params[5], engine::Json::array({"currency", "USD"}));
}

}  // namespace
}  // namespace game::testing
