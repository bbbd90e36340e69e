#include "engine/core/reflection.h"
#include "game/goat/goat_mainmenu.h"

namespace game {

// Runs once at each start of the application, so a new run begins with goat 0 on show.
void registerGoatMenuTypes() {
    GoatMainmenu::Num_Container = 0;
    engine::TypeInfo::of<GoatMainmenu>();
    engine::TypeInfo::of<Camera_Rotation_mainmenu>();
}

}  // namespace game
