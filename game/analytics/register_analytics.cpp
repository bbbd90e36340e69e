#include "engine/core/reflection.h"

namespace game {

void registerAnalyticsTypes() {}

}  // namespace game
