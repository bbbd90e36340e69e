#include "engine/core/reflection.h"

namespace game {

void registerHuntingTypes() {}

}  // namespace game
