// The story's fixed tables: what each level sets up, how long each cutscene runs, the clock's
// text, the level after a win and the characters' prices.
#include <gtest/gtest.h>

#include "game/family/story_rules.h"

namespace rules = game::story_rules;

// The array position and the level index are the same, counted from 0. In these rows horsePath is
// an index, 0 to 2, on levels 0, 2 and 4, and -1 on the others.
TEST(StoryRules, EachLevelSetsUpItsAgeObjectiveLimitAndHorse) {
    struct Row {
        int index;
        const char* age;
        rules::FirstPanel first;
        const char* objective;
        float limit;
        int horse;
    };
    const Row rows[] = {
        {0, "4 months", rules::FirstPanel::Welcome, "Collect all check points to win", 420, 0},
        {1, "8 months", rules::FirstPanel::Age, "Follow your parents tiger and go to your cave",
         420, -1},
        {2, "1 year", rules::FirstPanel::Age, "Kill Sheap to explore your hunting skills", 420, 1},
        {3, "1 year", rules::FirstPanel::Objective, "Race with other tiger", 46, -1},
        {4, "1.4 year", rules::FirstPanel::Age, "Find your partner and make family", 420, 2},
        {5, "1.8 year", rules::FirstPanel::Age, "Save your family from wild animal's attack", 420,
         -1},
        {6, "1.8 year", rules::FirstPanel::Objective, "Lead your family to your cave", 420, -1},
        {7, "1.8 year", rules::FirstPanel::Objective,
         "Hunt wild animals in jungle to feed your herd", 600, -1},
        {8, "2 year", rules::FirstPanel::Age, "Beat other tigers to maintain your territory", 43.8f,
         -1},
        {9, "2 year", rules::FirstPanel::Objective, "Hunt 4 wild pigs to feed your family", 600,
         -1},
    };
    for (const Row& r : rows) {
        const rules::LevelSetup& s = rules::levelSetup(r.index);
        // The texts are C strings, so STREQ compares their characters, where EXPECT_EQ would
        // compare addresses. The streamed index names the failing level.
        EXPECT_STREQ(s.ageText, r.age) << r.index;
        EXPECT_EQ(s.firstPanel, r.first) << r.index;
        EXPECT_STREQ(s.objective, r.objective) << r.index;
        EXPECT_FLOAT_EQ(s.leveltime, r.limit) << r.index;
        EXPECT_EQ(s.horsePath, r.horse) << r.index;
    }
}

TEST(StoryRules, CutsceneLengthsComeFromTheThreeBlocks) {
    // Sums of the block values 4.5, 10 and 11. Level 4 fits one first block and two second ones:
    // 4.5 + 10 + 10 = 24.5, and with blocks 1, 2, 3 it gives 1 + 2 + 2 = 5.
    const double expected[] = {16.5, 10, 11, 11, 24.5, 15.5, 14.5, 33, 12, 22};
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(*rules::cutsceneLength(i, 4.5f, 10, 11), expected[i]) << i;
    // Other block values in the scene change the lengths by the same sums.
    EXPECT_DOUBLE_EQ(*rules::cutsceneLength(4, 1, 2, 3), 5);
    EXPECT_DOUBLE_EQ(*rules::cutsceneLength(7, 1, 2, 3), 9);
    // An index outside 0 to 9 gives an empty result, so callers must test it before dereferencing
    // as the loop above does for known levels.
    EXPECT_FALSE(rules::cutsceneLength(10, 4.5f, 10, 11));
    EXPECT_FALSE(rules::cutsceneLength(-1, 4.5f, 10, 11));
}

// Watching spends the cutscene's length from the limit: 46 - 11 = 35 for index 3 and 43.8 - 12 =
// 31.8 for index 8. Skipping leaves 35.2 in the first race, 0.2 more than watching, and the same
// 31.8 in the second.
TEST(StoryRules, ARaceLeavesTheSameTimeWatchedOrSkippedInLevelNine) {
    const double race4Watched = 46 - *rules::cutsceneLength(3, 4.5f, 10, 11);
    const double race9Watched = 43.8 - *rules::cutsceneLength(8, 4.5f, 10, 11);
    EXPECT_NEAR(race4Watched, 35, 1e-4);
    EXPECT_FLOAT_EQ(rules::kRace4AfterSkip, 35.2f);
    EXPECT_NEAR(race9Watched, rules::kRace9AfterSkip, 1e-4);
}

TEST(StoryRules, AfterTheLastLevelComesTheFirst) {
    EXPECT_EQ(rules::nextLevelAfter(0), 1);
    EXPECT_EQ(rules::nextLevelAfter(8), 9);
    EXPECT_EQ(rules::nextLevelAfter(9), 0);
    EXPECT_EQ(rules::nextLevelAfter(12), 0);
}

TEST(StoryRules, TheMenuOpensTheHigherOfTheTwoKeys) {
    EXPECT_EQ(rules::highestOpenLevel(2, 5), 5);
    EXPECT_EQ(rules::highestOpenLevel(5, 2), 5);
    EXPECT_EQ(rules::highestOpenLevel(0, 0), 0);
}

// The price is the index times 2000 for 0 to 5. Indexes outside that range also give 0, so a price
// of 0 alone does not prove that a character exists.
TEST(StoryRules, CharactersCostTwoThousandAStep) {
    const int prices[] = {0, 2000, 4000, 6000, 8000, 10000};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rules::characterPrice(i), prices[i]);
    EXPECT_EQ(rules::characterPrice(6), 0);
    EXPECT_EQ(rules::characterPrice(-1), 0);
}
