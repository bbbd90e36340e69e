/*
 * Checks a clock that moves only when told to, and the conversion between UTC text and seconds
 * since 1970.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/ad_network.h"

namespace engine {
namespace {

TEST(UtcClock, StartsOnTheFixedDateAndMovesOnlyWhenAdvanced) {
    UtcClock clock;
    EXPECT_EQ(clock.isoString(), "2026-01-01T00:00:00Z");
    // One day, one hour, one minute and 1.5 seconds, 90061.5 in all. The text drops the half
    // second; nowSeconds() keeps it.
    clock.advance(86400 + 3600 + 60 + 1.5);
    EXPECT_EQ(clock.isoString(), "2026-01-02T01:01:01Z");
    EXPECT_DOUBLE_EQ(clock.nowSeconds(), UtcClock::kDefaultStart + 90061.5);
}

TEST(UtcClock, IsoTimesRoundTripAndBadOnesAreRefused) {
    for (const char* text :
         {"1970-01-01T00:00:00Z", "2028-02-29T23:59:59Z", "2026-12-31T12:00:00Z"}) {
        auto seconds = UtcClock::parseIsoUtc(text);
        ASSERT_TRUE(seconds) << text;
        EXPECT_EQ(UtcClock::formatIsoUtc(*seconds), text);
    }
    // In turn: 2026 has no 29 February, there is no month 13, the T is missing, hour 24 is
    // refused, and the last two are not dates.
    for (const char* text : {"2026-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-01-01 00:00:00Z",
                             "2026-01-01T24:00:00Z", "yesterday", ""})
        EXPECT_FALSE(UtcClock::parseIsoUtc(text)) << text;

    UtcClock clock;
    const Status refused = clock.setNow("soon");
    EXPECT_FALSE(refused.ok());
    // The message quotes the refused text.
    EXPECT_NE(refused.message().find("\"soon\""), std::string::npos);
    EXPECT_EQ(clock.isoString(), "2026-01-01T00:00:00Z") << "a refused time changes nothing";
    EXPECT_TRUE(clock.setNow("2026-06-15T08:30:00Z").ok());
    EXPECT_EQ(clock.isoString(), "2026-06-15T08:30:00Z");
}

}  // namespace
}  // namespace engine
