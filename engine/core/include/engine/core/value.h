// The argument a wired call or a scenario passes to an operation: nothing, a number, a flag,
// a text, or a scene object.
#pragma once

#include <string>
#include <variant>

#include "engine/core/ref.h"

namespace engine {

using Value = std::variant<std::monostate, int, float, bool, std::string, ObjectRef>;

std::string describe(const Value& value);

}  // namespace engine
