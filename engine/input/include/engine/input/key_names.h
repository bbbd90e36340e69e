// The one vocabulary of key names. The window's key map turns physical keys into these names,
// and every behaviour and every content field that names a key uses them; a name outside the
// list is refused where it is asked for (content is checked as it loads, code gets a warning),
// so a typo cannot stay silently never pressed. Names are lower case; lookups ignore case.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/reflection.h"

namespace engine {

// Keys the game's own code asks for by name.
namespace keys {
inline constexpr std::string_view kSpace = "space";
inline constexpr std::string_view kEscape = "escape";
inline constexpr std::string_view kReturn = "return";
inline constexpr std::string_view kLeftShift = "left shift";
inline constexpr std::string_view kRightShift = "right shift";
inline constexpr std::string_view kF3 = "f3";
}  // namespace keys

// Every key name there is: "a".."z", "0".."9", "f1".."f12", the named keys ("space",
// "left shift", ...) and printable punctuation as its own character.
std::span<const std::string_view> keyNames();
bool isKeyName(std::string_view name);  // case-insensitive
// "no key named \"x\" (keys are ...)" for messages.
std::string unknownKeyMessage(std::string_view name);

// Makes a text field of a key name refuse, as content loads, a name that is no key (empty
// stays allowed: no key). Use on the field a TypeBuilder returns: keyNameField(t.field(...)).
FieldInfo& keyNameField(FieldInfo& field);

}  // namespace engine
