// The few places where the goat scene reaches into the packages (animal controller, projectile
// launcher, minimap, path follower) and the rewarded-video dispatcher of the ads folder, in one
// file so that each use reads as one line at its caller. Every helper does nothing when the
// object or behaviour it needs is missing.
#pragma once

#include "engine/core/reflection.h"

namespace game::seams {

// The player's goat controller on or off (control of the goat).
void setControl(engine::GameObject* goat, bool enabled);
// A rival runner's path follower on or off (the race).
void setRunning(engine::GameObject* rival, bool enabled);
// The ammunition count of the projectile launcher on the goat or below it (0 without one).
int ammunition(engine::GameObject* goat);
void addAmmunition(engine::GameObject* goat, int amount);
// Registers an animal with the minimap renderer on `minimap` (or below it).
void registerForHighlighting(engine::GameObject* minimap, engine::GameObject& animal);
// Sets the dispatcher's shared reward number (an animal, a look or an item).
void setRewardNumber(int number);
// Asks the rewarded-video dispatcher for a video that unlocks its reward number.
void showPlayerUnlockVideo();

}  // namespace game::seams
