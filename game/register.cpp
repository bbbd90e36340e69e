#include "game/register.h"

#include "game/ads/deployment_check.h"
#include "game/common/run_reset.h"

namespace game {

// Each layer describes its own behaviour types in its folder, and adds the resets of its
// statics to RunReset there.
void registerShellTypes();
void registerGoatGameplayTypes();
void registerGoatMenuTypes();
void registerRunnerTypes();
void registerFamilyTypes();
void registerHuntingTypes();
void registerAdsTypes();
void registerAnalyticsTypes();
void registerPackageTypes();
void registerSharedTypes();

void registerTypes() {
    registerShellTypes();
    registerPackageTypes();
    registerAdsTypes();
    registerAnalyticsTypes();
    registerSharedTypes();
    registerGoatGameplayTypes();
    registerGoatMenuTypes();
    registerRunnerTypes();
    registerFamilyTypes();
    registerHuntingTypes();
}

void startRun() {
    RunReset::runAll();
}

engine::GameHooks engineHooks() {
    return {.registerTypes = registerTypes,
            .startRun = startRun,
            .checkDeployment = checkDeploymentSettings};
}

}  // namespace game
