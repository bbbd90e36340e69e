#include "engine/core/reflection.h"
#include "game/ads/ads_mediation_manager.h"

namespace game {

void registerAdsTypes() { engine::TypeInfo::of<AdsMediationManager>(); }

}  // namespace game
