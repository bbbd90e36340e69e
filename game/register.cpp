#include "game/register.h"

namespace game {

// Each subsystem describes its own behaviour types in its folder.
void registerShellTypes();
void registerGoatGameplayTypes();
void registerGoatMenuTypes();
void registerAdsTypes();
void registerAnalyticsTypes();
void registerPackageTypes();

void registerTypes() {
    registerShellTypes();
    registerPackageTypes();
    registerGoatGameplayTypes();
    registerGoatMenuTypes();
    registerAdsTypes();
    registerAnalyticsTypes();
}

}  // namespace game
