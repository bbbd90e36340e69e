#include "engine/core/reflection.h"

namespace game {

void registerPackageTypes() {}

}  // namespace game
