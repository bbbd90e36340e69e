#include "game/register.h"

#include "game/ads/deployment_check.h"
#include "game/common/run_reset.h"
#include "game/mode_registers.h"

namespace game {

// Each layer describes its own behaviour types in its folder, and adds the resets of its
// statics to RunReset there. The modes' register functions are declared from the modes table.
void registerShellTypes();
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
    // One line a mode.
    registerGoatTypes();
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
