// What the cache holds for one key: a 32-bit integer, a text, or a value someone edited into
// the file that is neither (kept as it is on disk, read as 0).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine::settings_detail {

struct DamagedValue {
    std::string reason;
};

using StoredValue = std::variant<std::int32_t, std::string, DamagedValue>;
using ValueCache = std::map<std::string, StoredValue, std::less<>>;

}  // namespace engine::settings_detail
