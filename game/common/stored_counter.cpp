#include "game/common/stored_counter.h"

#include <algorithm>
#include <limits>

#include "game/common/services.h"

namespace game {

namespace {
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp(v, kMin, kMax));
}
}  // namespace

std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
    // Both terms fit in 33 bits after clamping b, so the sum cannot overflow 64 bits.
    return clamp32(static_cast<std::int64_t>(a) + std::clamp(b, 2 * kMin, 2 * kMax));
}

std::int32_t saturatingMultiply(std::int32_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    // Any |b| of 2^31 or more saturates anyway; clamped, the product stays inside 64 bits.
    return clamp32(static_cast<std::int64_t>(a) * std::clamp(b, kMin, kMax));
}

std::int32_t addToStoredCounter(std::string_view key, std::int64_t amount) {
    // Added in the store itself, so a second game on the same file cannot lose an addition.
    return settings().addToInt(key, amount);
}

}  // namespace game
