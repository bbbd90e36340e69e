// A whole text read as a number, alike in every build: std::from_chars, except for floating
// point where the standard library cannot read it that way (the browser build's older one),
// which gets strtod held to the same form (no leading blank or '+', no hexadecimal).
#pragma once

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

#if defined(__cpp_lib_to_chars)
inline constexpr bool kFromCharsReadsFloatingPoint = true;
#else
inline constexpr bool kFromCharsReadsFloatingPoint = false;
#endif

template <class T>
std::optional<T> wholeNumber(std::string_view text) {
    T value{};
    if constexpr (std::is_floating_point_v<T> && !kFromCharsReadsFloatingPoint) {
        const std::string copy(text);
        if (copy.empty() || copy.find_first_of(" \t\n\v\f\r+xX") != std::string::npos)
            return std::nullopt;
        char* stop = nullptr;
        value = static_cast<T>(std::strtod(copy.c_str(), &stop));
        if (stop != copy.c_str() + copy.size()) return std::nullopt;
        return value;
    } else {
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || stop != end) return std::nullopt;
        return value;
    }
}

}  // namespace engine
