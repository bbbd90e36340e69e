/*
 * Registers the analytics types and the reset of the hub's static Instance; CP_Changer has no
 * static fields to reset.
 */
#include "engine/core/reflection.h"
#include "game/analytics/analytics_hub.h"
#include "game/analytics/cp_changer.h"
#include "game/common/run_reset.h"

namespace game {

void registerAnalyticsTypes() {
    engine::TypeInfo::of<AnalyticsHub>();
    engine::TypeInfo::of<CP_Changer>();
    RunReset::add("AnalyticsHub", [] { AnalyticsHub::Instance = {}; });
}

}  // namespace game
