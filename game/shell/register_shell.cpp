/*
 * Registers the shell's behaviour types with the engine's reflection and adds a run-reset step for
 * ram_checker's static reference.
 */
#include "engine/core/reflection.h"
#include "game/common/run_reset.h"
#include "game/shell/consent.h"
#include "game/shell/diagnostics.h"
#include "game/shell/loaders.h"
#include "game/shell/mode_switch.h"
#include "game/shell/saved_progress_notice.h"

namespace game {

void registerShellTypes() {
    using engine::TypeInfo;
    TypeInfo::of<AdsConsentFirstController>();
    TypeInfo::of<GameId>();
    TypeInfo::of<Loading_AdsSDK>();
    TypeInfo::of<SceneLoading>();
    TypeInfo::of<Quit>();
    TypeInfo::of<ram_checker>();
    TypeInfo::of<frameRates>();
    TypeInfo::of<fpsDisplay>();
    TypeInfo::of<ModeSwitch>();
    TypeInfo::of<SavedProgressNotice>();
    // A static outlives the objects of a run, so the reset empties it rather than let the next run
    // start with the old reference.
    RunReset::add("ram_checker", [] { ram_checker::instanceeed = {}; });
}

}  // namespace game
