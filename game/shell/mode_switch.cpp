#include "game/shell/mode_switch.h"

#include "game/common/services.h"
#include "game/common/stored_keys.h"

namespace game {

void ModeSwitch::describe(engine::TypeBuilder<ModeSwitch>& t) {
    t.field("mode", &ModeSwitch::mode);
    t.field("scene", &ModeSwitch::scene);
    t.operation("Load", &ModeSwitch::Load);
}

void ModeSwitch::Load() {
    settings().setInt(keys::Mode, mode);
    loadScene(scene);
}

}  // namespace game
