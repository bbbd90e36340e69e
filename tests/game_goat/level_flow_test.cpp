// The level manager's rules: the playing order, the capped success counters, dead animals,
// health thresholds, and stored values that choose entries out of range.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/ui/widgets.h"
#include "goat_world.h"

namespace {

// One step of the playing order: the mission just won, then the values expected in the settings
// after Next.
struct NextCase {
    int finished;
    int currentLevel;  // stored after Next
    int mode;
    int rampLevel;
};

class NextOrderTest : public ::testing::TestWithParam<NextCase> {};

// The order is 0, 5, 7, 4, 2, 1, 3, 6, not numeric. After mission 6 the mode becomes 3 and the
// ramp level restarts at 0, while CurrentLevel keeps its 6.
TEST_P(NextOrderTest, WinningAMissionStoresTheFollowingLevelOfThePlayingOrder) {
    const NextCase c = GetParam();
    GoatWorld g(0, c.finished);
    // A nonzero start value separates the two outcomes: 5 means the ramp level was left alone, 0
    // means it was reset.
    engine::settings().setInt("RampCurrentLevel", 5);
    // The number in the Next event comes from this counter, not from the finished mission, so each
    // case expects Level_3.
    engine::settings().setInt("SuccessLevel", 3);
    g.manager->Next();
    EXPECT_EQ(g.stored("CurrentLevel"), c.currentLevel);
    EXPECT_EQ(g.stored("Mode"), c.mode);
    EXPECT_EQ(g.stored("RampCurrentLevel"), c.rampLevel);
    EXPECT_EQ(g.events("Mode_0_Next_Level_3"), 1u);
}

INSTANTIATE_TEST_SUITE_P(PlayingOrder, NextOrderTest,
                         ::testing::Values(NextCase{0, 5, 0, 5}, NextCase{5, 7, 0, 5},
                                           NextCase{7, 4, 0, 5}, NextCase{4, 2, 0, 5},
                                           NextCase{2, 1, 0, 5}, NextCase{1, 3, 0, 5},
                                           NextCase{3, 6, 0, 5}, NextCase{6, 6, 3, 0}),
                         [](const auto& entry) {
                             // Test names must be unique within the suite; each mission is
                             // finished in just one case, so its number is enough.
                             return "AfterMission" + std::to_string(entry.param.finished);
                         });

// Mode 3 plays the ramps. Level 3 leads to 4 with the mode kept, and level 9 is the last: it
// returns to mode 0. The world starts with CurrentLevel 4, so the final 0 shows a real reset.
TEST(NextRamps, ARampLevelLeadsToTheNextOneAndTheLastBackToMissionZero) {
    GoatWorld g(3, 4);
    engine::settings().setInt("RampCurrentLevel", 3);
    g.manager->Next();
    EXPECT_EQ(g.stored("RampCurrentLevel"), 4);
    EXPECT_EQ(g.stored("Mode"), 3);

    engine::settings().setInt("RampCurrentLevel", 9);
    g.manager->Next();
    EXPECT_EQ(g.stored("Mode"), 0);
    EXPECT_EQ(g.stored("CurrentLevel"), 0);
}

TEST(NextGuard, AStoredLevelOutsideTheMissionsLeadsToLevelZeroWithALogLine) {
    GoatWorld g(0, 0);
    // Stored after the first frame, so it is the check inside Next that meets the 42, not the one
    // made when the scene starts.
    engine::settings().setInt("CurrentLevel", 42);
    g.manager->Next();
    EXPECT_EQ(g.stored("CurrentLevel"), 0);
    EXPECT_TRUE(engine::log().contains("\"CurrentLevel\" = 42"));
}

// A success counter before and after one win, with the event that win must send. The event carries
// the value after counting.
struct CapCase {
    int mode;
    const char* key;
    int before;
    int after;
    const char* event;
};

class SuccessCapTest : public ::testing::TestWithParam<CapCase> {};

// The caps are 7 for SuccessLevel and 9 for RampSuccess. From 6 the counter goes to 7; from 7 it
// stays there, yet the panel still opens and the event is sent again with 7.
TEST_P(SuccessCapTest, ASuccessCountsOnlyWhileBelowTheCap) {
    const CapCase c = GetParam();
    GoatWorld g(c.mode, 0);
    engine::settings().setInt(c.key, c.before);
    g.manager->Success();
    EXPECT_EQ(g.stored(c.key), c.after);
    EXPECT_TRUE(g.manager->CompletePanel->activeSelf());
    EXPECT_EQ(g.events(c.event), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, SuccessCapTest,
    ::testing::Values(CapCase{0, "SuccessLevel", 0, 1, "Mode_0_Success_Level_1"},
                      CapCase{0, "SuccessLevel", 6, 7, "Mode_0_Success_Level_7"},
                      CapCase{0, "SuccessLevel", 7, 7, "Mode_0_Success_Level_7"},
                      CapCase{3, "RampSuccess", 8, 9, "Mode_3_Success_Level_9"},
                      CapCase{3, "RampSuccess", 9, 9, "Mode_3_Success_Level_9"}),
    [](const auto& entry) {
        // Key and start value together make the name unique, for example SuccessLevelFrom6.
        return std::string(entry.param.key) + "From" + std::to_string(entry.param.before);
    });

// Mode 1 has no success counter, so the keys must stay absent, not merely 0.
TEST(SuccessOpenWorld, ShowsTheCompletePanelAndChangesNoKey) {
    GoatWorld g(1, 0);
    g.manager->Success();
    EXPECT_TRUE(g.manager->CompletePanel->activeSelf());
    EXPECT_FALSE(engine::settings().hasKey("SuccessLevel"));
    EXPECT_FALSE(engine::settings().hasKey("RampSuccess"));
}

// The win belongs to the fourth death alone. Both counters keep rising to 5 afterwards, so a check
// for four or more without a guard would count a second success. Passing null for the animal is
// accepted here.
TEST(DeadCows, TheFourthDeadAnimalWinsAMissionAndTheFifthDoesNotWinAgain) {
    GoatWorld g(0, 4);
    for (int i = 0; i < 3; ++i)
        g.manager->UpdaetDeadCows(nullptr);
    EXPECT_EQ(g.stored("SuccessLevel"), 0);
    EXPECT_FALSE(g.manager->CompletePanel->activeSelf());
    g.manager->UpdaetDeadCows(nullptr);
    EXPECT_EQ(g.stored("SuccessLevel"), 1);
    EXPECT_TRUE(g.manager->CompletePanel->activeSelf());
    g.manager->UpdaetDeadCows(nullptr);
    EXPECT_EQ(g.stored("SuccessLevel"), 1);
    EXPECT_EQ(g.manager->TotalDeadCows, 5);
    EXPECT_EQ(g.manager->TotalDeadCows2, 5);
}

// In mode 1 TotalDeadCows stays at 0, so four deaths never reach the winning count; TotalDeadCows2
// still counts them and activer is set.
TEST(DeadCows, InTheOpenWorldADeathRespawnsInsteadOfCounting) {
    GoatWorld g(1, 0);
    for (int i = 0; i < 4; ++i)
        g.manager->UpdaetDeadCows(nullptr);
    EXPECT_EQ(g.manager->TotalDeadCows, 0);
    EXPECT_EQ(g.manager->TotalDeadCows2, 4);
    EXPECT_TRUE(g.manager->activer);
    EXPECT_FALSE(g.manager->CompletePanel->activeSelf());
}

// PlayerStatus takes the damage, not the new health. The amounts are exact in binary, so 1 - 0.5 -
// 0.125 - 0.375 lands on exactly 0.
TEST(PlayerStatus, HealthBelowPointFourOffersARefillAndZeroKillsTheGoatTwoSecondsLater) {
    GoatWorld g(0, 7);
    g.manager->PlayerStatus(0.5f);  // 0.5 left
    EXPECT_FALSE(g.manager->HealthBool);
    EXPECT_TRUE(g.manager->hurtImage->activeSelf());
    g.manager->PlayerStatus(0.125f);  // 0.375: below 0.4
    EXPECT_TRUE(g.manager->HealthBool);
    EXPECT_TRUE(g.manager->GetHealth->activeSelf());
    g.seconds(1.3);
    EXPECT_FALSE(g.manager->hurtImage->activeSelf());

    g.manager->PlayerStatus(0.375f);  // 0
    EXPECT_TRUE(g.manager->playerAnimator()->getBool("die"));
    // The checks at 1.9 and 2.1 seconds enclose the two-second delay between the death and the
    // fail panel.
    g.seconds(1.9);
    EXPECT_FALSE(g.manager->Fail->activeSelf());
    g.seconds(0.2);
    EXPECT_TRUE(g.manager->Fail->activeSelf());
    EXPECT_EQ(g.events("Failed_Level_7"), 1u);
}

TEST(PendingActions, TheHealthRefillRestoresFullHealthAndClosesItsOffer) {
    GoatWorld g(0, 7);
    // Leaves 0.3, under the 0.4 threshold, so the offer is open before the refill has to close it.
    g.manager->PlayerStatus(0.7f);
    g.manager->UpdateHealth();
    EXPECT_FLOAT_EQ(g.health->value, 1.0f);
    EXPECT_FALSE(g.manager->HealthBool);
    EXPECT_FALSE(g.manager->GetHealth->activeSelf());
}

// Each block destroys its world before the next is built. The log outlives both, so it is cleared
// first, and each message names its own key and value.
TEST(StoredIndexGuard, ALevelOrModeOutOfRangeIsLoggedAndPlaysTheFirstMission) {
    engine::log().clearRecent();
    {
        GoatWorld g(0, 12);
        EXPECT_EQ(g.manager->CurrentLevel, 0);
        EXPECT_TRUE(g.manager->Levels[0]->activeSelf());
        EXPECT_TRUE(engine::log().contains("\"CurrentLevel\" = 12"));
    }
    {
        GoatWorld g(9, 2);
        EXPECT_EQ(g.manager->CurrentMode, 0);
        EXPECT_TRUE(engine::log().contains("\"Mode\" = 9"));
    }
}

// Unlock numbers are not item indexes: number 4 switches on GoatItems[1]. With two items, 9 has no
// entry and is only logged.
TEST(Unlocks, NumberFourWearsTheSecondItemAndNumbersBeyondTheItemsAreRefused) {
    GoatWorld g(0, 0);
    for (int i = 0; i < 2; ++i) {
        g.manager->GoatItems.emplace_back(&g.make("Item"));
        g.manager->GoatItems.back()->setActive(false);
    }
    g.manager->Unlock_AfterWatch(4);
    EXPECT_FALSE(g.manager->GoatItems[0]->activeSelf());
    EXPECT_TRUE(g.manager->GoatItems[1]->activeSelf());
    EXPECT_TRUE(g.goat->child(2)->activeSelf());

    // Clearing first ensures that the line found below comes from this call.
    engine::log().clearRecent();
    g.manager->Unlock_AfterWatch(9);
    EXPECT_TRUE(engine::log().contains("unlock 9"));
}

}  // namespace
