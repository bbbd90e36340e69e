#include "engine/core/reflection.h"
#include "game/analytics/analytics_hub.h"
#include "game/analytics/cp_changer.h"

namespace game {

void registerAnalyticsTypes() {
    engine::TypeInfo::of<AnalyticsHub>();
    engine::TypeInfo::of<CP_Changer>();
}

}  // namespace game
