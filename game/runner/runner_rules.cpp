#include "game/runner/runner_rules.h"

#include <cstdint>

#include "engine/base/log.h"
#include "game/common/stored_counter.h"

namespace game::runner_rules {

engine::Result<int> applyOperation(int count, type_operation type, int number) {
    switch (type) {
        case type_operation::increase:
            return saturatingAdd(count, number);
        case type_operation::decrease:
            return saturatingAdd(count, -static_cast<std::int64_t>(number));
        case type_operation::multi:
            return saturatingMultiply(count, number);
        case type_operation::div:
            if (number == 0) {
                const std::string zero = fmt::format(
                    "runner: a divide door with operand 0 leaves the count at {}", count);
                engine::logWarning("{}", zero);
                return engine::Result<int>::failure(zero);
            }
            // The one quotient outside the 32-bit range.
            if (count == INT32_MIN && number == -1) return INT32_MAX;
            return count / number;  // truncates toward zero
        case type_operation::random:
            break;
    }
    return engine::Result<int>::failure("runner: a door still to be drawn changes nothing");
}

// Goes by the kind of operation alone, not by the operand or the resulting count.
bool harmful(type_operation type) {
    return type == type_operation::decrease || type == type_operation::div;
}

std::string operationLabel(type_operation type, int number) {
    const std::string n = std::to_string(number);
    switch (type) {
        case type_operation::increase:
            return "+" + n;
        case type_operation::decrease:
            return "-" + n;
        case type_operation::multi:
            return "\u00d7" + n;
        case type_operation::div:
            return "\u00f7" + n;
        case type_operation::random:
            break;
    }
    return "?";
}

// FieldCodec::read compares content strings with these names, so changing one makes content that
// uses it fail to load.
const char* operationName(type_operation type) {
    switch (type) {
        case type_operation::increase:
            return "increase";
        case type_operation::decrease:
            return "decrease";
        case type_operation::multi:
            return "multi";
        case type_operation::div:
            return "div";
        case type_operation::random:
            return "random";
    }
    return "random";
}

}  // namespace game::runner_rules

namespace engine {

// Accepts a number or a name, while write always gives the number, so "multi" comes back out as 2.
// On failure the error is reported and v keeps its old value.
bool FieldCodec<game::type_operation>::read(game::type_operation& v, const Json& j,
                                            FieldReader& r) {
    using game::type_operation;
    if (j.is_number_integer()) {
        // Read as 64 bits so that the range test sees the whole number: 4294967296 cut to 32 bits
        // would pass as 0.
        const auto n = j.get<std::int64_t>();
        if (n < 0 || n > 4) {
            r.error("an operation is 0 to 4, not " + std::to_string(n));
            return false;
        }
        v = static_cast<type_operation>(n);
        return true;
    }
    if (j.is_string()) {
        // The bound 4 is the last operation's value and has to grow with the enum, as does the
        // range test above.
        for (int n = 0; n <= 4; ++n)
            if (j.get<std::string>() == game::runner_rules::operationName(type_operation(n))) {
                v = type_operation(n);
                return true;
            }
    }
    // Reached by an unknown name and by any other kind of value, including 2.0, which is not an
    // integer in JSON terms here.
    r.error("an operation is 0 to 4 or increase, decrease, multi, div, random");
    return false;
}

}  // namespace engine
