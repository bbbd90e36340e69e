// The clock text both the family story and the hunting world show.
#include <gtest/gtest.h>

#include <utility>

#include "game/common/clock_text.h"

TEST(ClockText, ShowsWholeMinutesAndSecondsWithTwoDigitsAndMinutesUncapped) {
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"},       {59.99f, "00:59"}, {60, "01:00"},    {420, "07:00"}, {43.8f, "00:43"},
        {3599.5f, "59:59"}, {6000, "100:00"},  {6005, "100:05"}, {-3, "00:00"}};
    for (auto [t, text] : cases)
        EXPECT_EQ(game::FormatTime(t), text) << t;
}
