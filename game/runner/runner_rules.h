// The runner's arithmetic, apart from any scene object: what a gate does to the squad count and
// how its door reads, and the few tuning limits the behaviours share. Counts saturate at the
// 32-bit limits instead of wrapping.
#pragma once

#include <string>

#include "engine/base/status.h"
#include "engine/core/reflection.h"

namespace game {

// A gate door's operation. Content writes it by name ("increase", "decrease", "multi", "div",
// "random"); the numbers 0 to 4 are read too.
enum class type_operation : int { increase = 0, decrease = 1, multi = 2, div = 3, random = 4 };

namespace runner_rules {

inline constexpr int kSteerLimit = 9;            // the squad steers within x = -9 .. 9
inline constexpr float kSlideFar = 15.0f;        // a sliding door turns back at x = 15 ...
inline constexpr float kSlideNear = 0.0f;        // ... and at x = 0
inline constexpr int kAddMax = 49;               // operands of add and subtract: 1 .. 49
inline constexpr int kMultiplyMax = 4;           // operands of multiply and divide: 1 .. 4
inline constexpr int kStartAddMax = 24;          // the opening pair adds 1 .. 24
inline constexpr int kBossCadence = 3;           // a boss comes once "devil" is above this
inline constexpr float kCountdownRate = 100.0f;  // the final countdown, per second
inline constexpr int kCoinsPerEnemy = 5;

// The squad count after a door; a failure when the door changes nothing (the hidden-only
// operation, or a divide by zero, which only content could hold).
engine::Result<int> applyOperation(int count, type_operation type, int number);
// Subtract and divide: the doors after which a count of zero or below loses.
bool harmful(type_operation type);
// "+12", "-7", "×3", "÷2"; "?" for a hidden door is the caller's.
std::string operationLabel(type_operation type, int number);
const char* operationName(type_operation type);

}  // namespace runner_rules
}  // namespace game

namespace engine {
template <>
struct FieldCodec<game::type_operation> {
    static bool read(game::type_operation& v, const Json& j, FieldReader& r);
    static Json write(game::type_operation v) { return static_cast<int>(v); }
};
}  // namespace engine
