// ModeSwitch: a wirable button target that stores the next scene's "Mode" and loads that scene by
// name, as the menus' mode buttons do. Placeholder menus use it so the routes between modes run
// before the menus themselves are built.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace game {

class ModeSwitch : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(ModeSwitch)
    int mode = 0;
    std::string scene;  // a scene name of the build list

    static void describe(engine::TypeBuilder<ModeSwitch>& t);
    void Load();
};

}  // namespace game
