// Counters in the stored settings are 32-bit: coins, charges, levels. Additions stop at the
// limits instead of wrapping, so a balance near the top never turns negative.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// a + b, held within the 32-bit range.
std::int32_t saturatingAdd(std::int32_t a, std::int64_t b);
// a × b, held within the 32-bit range.
std::int32_t saturatingMultiply(std::int32_t a, std::int64_t b);

// Adds `amount` (which may be negative) to the stored counter, within the 32-bit range, in one
// step of the store; returns the stored result.
std::int32_t addToStoredCounter(std::string_view key, std::int64_t amount);

}  // namespace game
