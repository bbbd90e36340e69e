// The on-screen Run and Walk buttons show which one is on: the lit one is what the animal does
// now (the toggle, or Run while a Shift key is held), the other is dimmed.
#pragma once

#include "engine/core/reflection.h"
#include "engine/ui/widgets.h"
#include "game/packages/animal_controller.h"

namespace game {

class RunWalkButtons : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(RunWalkButtons)

    engine::Ref<AnimalController> controller;
    engine::Ref<engine::Image> runButton;
    engine::Ref<engine::Image> walkButton;
    engine::Color onColor{0.25f, 0.68f, 0.35f, 1};
    engine::Color offColor{0.17f, 0.25f, 0.34f, 1};
    bool showsRun = false;  // read back by scenarios: Run is the lit one

    static void describe(engine::TypeBuilder<RunWalkButtons>& t);

    void onFrame() override;
};

}  // namespace game
