#include "engine/core/reflection.h"
#include "game/goat/goat_mainmenu.h"

namespace game {

void registerGoatMenuTypes() {
    engine::TypeInfo::of<GoatMainmenu>();
    engine::TypeInfo::of<Camera_Rotation_mainmenu>();
}

}  // namespace game
