#include "engine/core/reflection.h"

namespace game {

void registerGoatMenuTypes() {}

}  // namespace game
