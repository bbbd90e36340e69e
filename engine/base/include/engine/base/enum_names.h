// Enums that content and scripts write by name. One table of value-name pairs per enum gives
// the name of a value and the value of a name, so no enum writes its own switch both ways;
// readEnumField (engine/core/reflection.h) reads a field from the same table:
//
//     constexpr EnumName<FillMethod> kFillMethods[] = {{FillMethod::None, "none"}, ...};
//     bool FieldCodec<FillMethod>::read(FillMethod& v, const Json& j, FieldReader& r) {
//         return readEnumField(kFillMethods, "a fill method", v, j, r);
//     }
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

enum class NameCase { Exact, Ignored };

template <class E, std::size_t N>
constexpr const char* enumName(const EnumName<E> (&table)[N], E value, const char* unknown = "?") {
    for (const EnumName<E>& entry : table)
        if (entry.value == value) return entry.name;
    return unknown;
}

template <class E, std::size_t N>
bool parseEnumName(const EnumName<E> (&table)[N], std::string_view name, E& out,
                   NameCase nameCase = NameCase::Exact) {
    for (const EnumName<E>& entry : table) {
        const std::string_view candidate = entry.name;
        bool same = candidate.size() == name.size();
        for (std::size_t i = 0; same && i < name.size(); ++i)
            same = nameCase == NameCase::Exact
                       ? candidate[i] == name[i]
                       : std::tolower(static_cast<unsigned char>(candidate[i])) ==
                             std::tolower(static_cast<unsigned char>(name[i]));
        if (same) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

// "none, horizontal, vertical or radial"
template <class E, std::size_t N>
std::string enumNameList(const EnumName<E> (&table)[N]) {
    std::string list;
    for (std::size_t i = 0; i < N; ++i)
        list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(table[i].name);
    return list;
}

}  // namespace engine
