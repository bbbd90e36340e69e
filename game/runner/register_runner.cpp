#include "engine/core/reflection.h"

namespace game {

void registerRunnerTypes() {}

}  // namespace game
