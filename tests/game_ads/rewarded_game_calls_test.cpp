/*
 * Plays a rewarded video to its end and checks what the dispatcher's reward type changes in the
 * goat menu, the goat level or the stored settings. A test builds its menu or level first, then
 * earns the reward and looks at the result. Which goat or item is meant travels in static values,
 * which are put back after each test.
 */
#include <gmock/gmock.h>

#include "ads_test_world.h"
#include "engine/ui/widgets.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/goat/game_level_manager.h"
#include "game/goat/goat_mainmenu.h"

namespace game::testing {
namespace {

// The dispatcher's rewards that call into the goat menu and the goat level, with a video ready.
class RewardedGameCallsTest : public AdsWorldTest {
  protected:
    void SetUp() override {
        start();
        makeManager();
        run(1.5);
        dispatcher = &world->createObject("Rewards").add<RewardedVideoAdz>();
    }
    void TearDown() override {
        // Shared values outlive a world; the next test starts from their launch values.
        GoatMainmenu::Num_Container = 0;
        RewardedVideoAdz::_NumberType = 0;
    }
    // The type is set after the show call and still counts, because the reward is paid later,
    // within the six seconds ticked here.
    void earn(const char* type) {
        dispatcher->ShowRewardVideoOfTruck();
        dispatcher->rewardType = type;
        run(6);
    }
    // Four materials and four prices make goats 0 to 3, so Num_Container has to stay in that
    // range.
    GoatMainmenu& makeMenu() {
        engine::GameObject& o = world->createObject("Menu");
        auto& menu = o.add<GoatMainmenu>();
        menu.Coins_text = &world->createObject("Coins").add<engine::Label>();
        menu.AllGoatMaterial.resize(4);
        menu.All_Prices = {0, 500, 1000, 2000};
        world->tick();
        return menu;
    }
    GameLevelManager& makeLevel() {
        engine::settings().setInt("Mode", 2);  // nothing of its own to set up
        auto& level = world->createObject("Level").add<GameLevelManager>();
        world->tick();
        return level;
    }
    RewardedVideoAdz* dispatcher = nullptr;
};

TEST_F(RewardedGameCallsTest, CoinsAreAddedAndTheMenusLabelRefreshed) {
    engine::settings().setInt("Coins", 250);
    GoatMainmenu& menu = makeMenu();
    earn("Coins");
    EXPECT_EQ(engine::settings().getInt("Coins"), 1250);
    EXPECT_EQ(menu.Coins_text->text, "1250");
}

TEST_F(RewardedGameCallsTest, AGoatLookUnlocksTheGoatOnShowInTheMenu) {
    makeMenu();
    GoatMainmenu::Num_Container = 2;
    earn("GoatTexture");
    // The number on show becomes part of the key, so 2 unlocks Goat2.
    EXPECT_EQ(engine::settings().getInt("Goat2"), 1);
    EXPECT_EQ(GoatMainmenu::Num_Container, 2);
}

TEST_F(RewardedGameCallsTest, AGoatLookOutsideTheMenuGrantsNothing) {
    GoatMainmenu::Num_Container = 1;
    earn("GoatTexture");
    // Asks for the key and not its value, since a stored 0 could not be told from a missing entry
    // by value alone.
    EXPECT_FALSE(engine::settings().hasKey("Goat1"));
}

TEST_F(RewardedGameCallsTest, APlayerUnlockGoesToTheLevelWithTheSharedNumber) {
    GameLevelManager& level = makeLevel();
    engine::GameObject& hat = world->createObject("Hat");
    hat.setActive(false);
    level.GoatItems = {&hat};
    // Number 3 leads to index 0 of GoatItems, the hat.
    RewardedVideoAdz::_NumberType = 3;  // the first wearable
    earn("PlayerUnlock");
    EXPECT_TRUE(hat.activeSelf());
}

TEST_F(RewardedGameCallsTest, ASkipRewardSkipsTheCutsceneHalfASecondLater) {
    GameLevelManager& level = makeLevel();
    level.Skiped = true;
    // Does not use earn(): after its six seconds the skip, due half a second after payment, could
    // already have run. Ticking stops at the frame in which Skiped drops, while the skip is still
    // scheduled.
    dispatcher->ShowRewardVideoOfTruck();
    dispatcher->rewardType = "Skip";
    ASSERT_TRUE(runUntil([&] { return !level.Skiped; }, 6)) << "paid when the video ends";
    EXPECT_TRUE(level.isInvoking("Skip"));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// There is room for 647 more coins below 2147483647, so the reward of 1000 is cut to fit; a plain
// 32-bit addition would overflow.
TEST_F(RewardedGameCallsTest, TheCoinVideoNearTheTopStopsAtTheLargestBalance) {
    engine::settings().setInt("Coins", 2147483000);
    earn("Coins");
    EXPECT_EQ(engine::settings().getInt("Coins"), 2147483647);
}

}  // namespace
}  // namespace game::testing
