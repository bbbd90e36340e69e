#include "engine/input/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

constexpr std::array kNames = std::to_array<std::string_view>({
    "a",           "b",         "c",          "d",         "e",         "f",        "g",
    "h",           "i",         "j",          "k",         "l",         "m",        "n",
    "o",           "p",         "q",          "r",         "s",         "t",        "u",
    "v",           "w",         "x",          "y",         "z",         "0",        "1",
    "2",           "3",         "4",          "5",         "6",         "7",        "8",
    "9",           "f1",        "f2",         "f3",        "f4",        "f5",       "f6",
    "f7",          "f8",        "f9",         "f10",       "f11",       "f12",      "space",
    "return",      "escape",    "tab",        "backspace", "delete",    "left",     "right",
    "up",          "down",      "home",       "end",       "pageup",    "pagedown", "left shift",
    "right shift", "left ctrl", "right ctrl", "left alt",  "right alt", "-",        "=",
    "[",           "]",         "\\",         ";",         "'",         ",",        ".",
    "/",           "`",
});

std::string lowered(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::span<const std::string_view> keyNames() {
    return kNames;
}

bool isKeyName(std::string_view name) {
    const std::string key = lowered(name);
    return std::find(kNames.begin(), kNames.end(), key) != kNames.end();
}

std::string unknownKeyMessage(std::string_view name) {
    std::string some;
    for (std::string_view k : {"space", "left shift", "escape", "left"})
        some += (some.empty() ? "" : ", ") + std::string("\"") + std::string(k) + "\"";
    return "no key named \"" + std::string(name.substr(0, 40)) + "\" (keys are \"a\"..\"z\", " +
           "\"0\"..\"9\", \"f1\"..\"f12\", " + some + " and the like)";
}

FieldInfo& keyNameField(FieldInfo& field) {
    auto read = field.read;
    field.read = [read](Behaviour* b, const Json& j, FieldReader& r) {
        if (j.is_string() && !j.get<std::string>().empty() && !isKeyName(j.get<std::string>())) {
            r.error(unknownKeyMessage(j.get<std::string>()));
            return false;
        }
        return read(b, j, r);
    };
    return field;
}

}  // namespace engine
