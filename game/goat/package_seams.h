// Reaches the behaviours of the packages (animal controller, projectile launcher, minimap, path
// follower) and of the ads seam (rewarded-video dispatcher) by their type names, through the
// reflection tables. The goat scene only ever touches a few fields and operations of theirs, and
// going by name keeps this folder building while those folders change; a missing type, field or
// operation is a log line and nothing more.
#pragma once

#include <string_view>

#include "engine/core/reflection.h"

namespace game::seams {

// The first behaviour of that type name on the object (or below it when `inChildren`), or null.
engine::Behaviour* find(engine::GameObject* object, std::string_view type, bool inChildren = false);
// The first behaviour of that type name anywhere in the world, inactive objects included.
engine::Behaviour* findInWorld(std::string_view type);

// Fields read and written by name; reads give `fallback` when there is no such field.
int getInt(const engine::Behaviour* b, std::string_view field, int fallback = 0);
bool setInt(engine::Behaviour* b, std::string_view field, int value);
bool setString(engine::Behaviour* b, std::string_view field, const std::string& value);
bool setStaticInt(std::string_view type, std::string_view field, int value);

// Runs an operation by name, with no argument or with one; false when there is none.
bool call(engine::Behaviour* b, std::string_view operation);
bool call(engine::Behaviour* b, std::string_view operation, const engine::Value& argument);

// ---- The uses the goat scene makes ----
void setEnabled(engine::GameObject* object, std::string_view type, bool enabled);
// The ammunition count of the projectile launcher on the object or below it (0 without one).
int ammunition(engine::GameObject* player);
void addAmmunition(engine::GameObject* player, int amount);
// Registers an object's minimap item with the minimap renderer on `minimap`.
void registerForHighlighting(engine::GameObject* minimap, engine::GameObject& item);
// Asks the rewarded-video dispatcher for a video that unlocks `number` ("PlayerUnlock").
void showPlayerUnlockVideo(int number);
// Sets the dispatcher's shared reward number.
void setRewardNumber(int number);

}  // namespace game::seams
