#include "engine/core/reflection.h"
#include "game/common/run_reset.h"
#include "game/goat/goat_mainmenu.h"

namespace game {

void registerGoatMenuTypes() {
    engine::TypeInfo::of<GoatMainmenu>();
    // A new run begins with goat 0 on show.
    RunReset::add("GoatMainmenu", [] {
        GoatMainmenu::ins = {};
        GoatMainmenu::Num_Container = 0;
    });
}

}  // namespace game
