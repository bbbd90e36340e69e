// The gate arithmetic and labels, apart from any scene: the door table, truncation, the loss
// rule's harmful doors, and saturation where the count would pass the 32-bit range.
#include <gtest/gtest.h>

#include <climits>

#include "game/runner/coin_reward.h"
#include "game/runner/runner_rules.h"

using game::type_operation;
namespace rules = game::runner_rules;

TEST(RunnerRules, EachOperationChangesTheCountAsItsDoorSays) {
    struct Case {
        int count;
        type_operation type;
        int number;
        int expected;
    } cases[] = {
        {5, type_operation::increase, 12, 17},
        {5, type_operation::decrease, 30, -25},
        {7, type_operation::div, 2, 3},
        {3, type_operation::div, 4, 0},
        {-7, type_operation::div, 2, -3},
        {6, type_operation::multi, 3, 18},
        {9, type_operation::multi, 1, 9},
        {9, type_operation::div, 1, 9},
        {INT_MAX, type_operation::increase, 5, INT_MAX},
        {INT_MIN + 3, type_operation::decrease, 49, INT_MIN},
        {INT_MAX / 2, type_operation::multi, 4, INT_MAX},
        {INT_MIN / 2, type_operation::multi, 4, INT_MIN},
    };
    for (const Case& c : cases) {
        const engine::Result<int> after = rules::applyOperation(c.count, c.type, c.number);
        ASSERT_TRUE(after) << after.message();
        EXPECT_EQ(*after, c.expected)
            << c.count << " " << rules::operationName(c.type) << " " << c.number;
    }
}

TEST(RunnerRules, RepeatedTimesFourStopsAtTheTopInsteadOfWrapping) {
    int count = 1;
    for (int i = 0; i < 20; ++i)
        count = *rules::applyOperation(count, type_operation::multi, 4);
    EXPECT_EQ(count, INT_MAX);
}

TEST(RunnerRules, DivideByZeroAndTheUndrawnOperationChangeNothing) {
    EXPECT_FALSE(rules::applyOperation(8, type_operation::div, 0));
    EXPECT_FALSE(rules::applyOperation(8, type_operation::random, 3));
}

TEST(RunnerRules, LabelsAreTheSymbolAndTheOperandWithNoSpace) {
    EXPECT_EQ(rules::operationLabel(type_operation::increase, 12), "+12");
    EXPECT_EQ(rules::operationLabel(type_operation::decrease, 7), "-7");
    // The escapes are the multiplication and division signs, not the letter x or a slash; the
    // expected text must match them exactly.
    EXPECT_EQ(rules::operationLabel(type_operation::multi, 3), "\u00d73");
    EXPECT_EQ(rules::operationLabel(type_operation::div, 2), "\u00f72");
    EXPECT_EQ(rules::operationLabel(type_operation::random, 2), "?");
}

// The answer depends on the operation alone, not its number: a division by 1 is harmful too,
// although it takes nobody away.
TEST(RunnerRules, OnlySubtractAndDivideCanLoseTheRun) {
    EXPECT_TRUE(rules::harmful(type_operation::decrease));
    EXPECT_TRUE(rules::harmful(type_operation::div));
    EXPECT_FALSE(rules::harmful(type_operation::increase));
    EXPECT_FALSE(rules::harmful(type_operation::multi));
}

TEST(RunnerRules, TheCoinEffectLastsAsItsStaggeredTweensAdd) {
    EXPECT_NEAR(game::coinReward::effectSeconds(10), 2.7, 1e-6);
    // The runner's pile of three is over by the time its copy goes, at 2 s.
    EXPECT_LE(game::coinReward::effectSeconds(3), 2.0 + 1e-6);
    // An empty pile takes no time at all, not the length of a single tween.
    EXPECT_DOUBLE_EQ(game::coinReward::effectSeconds(0), 0);
}
