#include "engine/core/reflection.h"

namespace game {

void registerFamilyTypes() {}

}  // namespace game
