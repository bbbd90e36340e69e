#include "engine/core/reflection.h"

namespace game {

void registerGoatGameplayTypes() {}

}  // namespace game
