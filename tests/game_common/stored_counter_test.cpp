// Stored counters stop at the 32-bit limits instead of wrapping.
#include "game/common/stored_counter.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/world.h"
#include "engine/runtime/settings_service.h"
#include "game/common/stored_keys.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The amount b is 64 bits wide while the counter a and the result are 32, so a case can pass
// amounts that no counter could hold.
struct Sum {
    const char* name;
    std::int32_t a;
    std::int64_t b;
    std::int32_t sum;
};
// GoogleTest finds this overload by argument lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Sum& s, std::ostream* os) {
    *os << s.name;
}

class SaturatingAdd : public ::testing::TestWithParam<Sum> {};

// For example, 2147483000 + 1000 is 2147484000, which is 353 above the limit, so the result is
// 2147483647. At the other end kMin + 3 - 10 would fall 7 below kMin and stays at kMin.
TEST_P(SaturatingAdd, StaysInsideTheRange) {
    EXPECT_EQ(game::saturatingAdd(GetParam().a, GetParam().b), GetParam().sum);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaturatingAdd,
    ::testing::Values(Sum{"Ordinary", 250, 1000, 1250}, Sum{"Negative", 5, -7, -2},
                      Sum{"AVideoAtTheTop", 2147483000, 1000, kMax},
                      Sum{"APickupAtTheMaximum", kMax, 1, kMax},
                      Sum{"APriceBelowTheBottom", kMin + 3, -10, kMin},
                      Sum{"AHugeAmount", 0, std::numeric_limits<std::int64_t>::max(), kMax},
                      Sum{"AHugeDebt", 0, std::numeric_limits<std::int64_t>::min(), kMin}),
    [](const ::testing::TestParamInfo<Sum>& c) { return std::string(c.param.name); });

// Twice 2^30 is 2^31, one more than kMax, and kMin times -1 gives that same number. The last
// product does not fit in 64 bits either, so multiplying in 64 bits and clamping afterwards would
// not be enough.
TEST(SaturatingMultiply, DoublingOrMultiplyingPastTheLimitStopsThere) {
    EXPECT_EQ(game::saturatingMultiply(21, 3), 63);
    EXPECT_EQ(game::saturatingMultiply(1 << 30, 2), kMax);
    EXPECT_EQ(game::saturatingMultiply(-(1 << 30), 4), kMin);
    EXPECT_EQ(game::saturatingMultiply(kMin, -1), kMax);
    EXPECT_EQ(game::saturatingMultiply(7, std::numeric_limits<std::int64_t>::min()), kMin);
}

// The settings service must be in the world before settings() is used. The last step takes 47 from
// the held value kMax, not from the unclamped 2147484000: what went over the limit is lost.
TEST(StoredCounter, AddsStoresAndReturnsTheHeldValue) {
    engine::World world;
    world.addService(std::make_unique<engine::Settings>(engine::SettingsStore::inMemory()));
    engine::settings().setInt(game::keys::Coins, 2147483000);
    EXPECT_EQ(game::addToStoredCounter(game::keys::Coins, 1000), kMax);
    EXPECT_EQ(engine::settings().getInt(game::keys::Coins), kMax);
    EXPECT_EQ(game::addToStoredCounter(game::keys::Coins, -47), kMax - 47);
}

}  // namespace
